#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

/// Where the game keeps what must survive a restart (saves, preferences, the log).
class DataPaths {
public:
    /// The override if given, else $XDG_DATA_HOME/brimhold when that is set and absolute, else
    /// $HOME/.local/share/brimhold. Creates the folder; throws std::runtime_error naming the folder
    /// when it cannot be created or is not a folder.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> overrideDir);

    /// The choice alone, from given environment values (null = unset); creates nothing. Throws when
    /// there is no override, no usable XDG_DATA_HOME and no HOME.
    static std::filesystem::path Choose(const std::optional<std::filesystem::path>& overrideDir,
                                        const char* xdgDataHome, const char* home);

    /// Creates the folder (and parents) or throws with a message naming it.
    static void EnsureFolder(const std::filesystem::path& folder);
};

} // namespace Engine
