#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The shipped asset folder, addressed by resource paths: extension-less, '/'-separated and relative
/// to the root ("Sounds/BGM/Splash" is <root>/Sounds/BGM/Splash.wav).
class Assets {
public:
    explicit Assets(std::filesystem::path root);

    /// The folder "assets" next to the executable.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& exeDir);

    /// Whether `resourcePath` is well formed: not empty, relative, no "." or ".." or empty segment, no
    /// backslash or control character.
    static bool IsValidResourcePath(std::string_view resourcePath);

    /// The first existing regular file among the extensions (given with their dot, e.g. ".wav"), or
    /// nullopt when there is none or the path is not well formed.
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                 std::initializer_list<std::string_view> extensions) const;

    /// The ".json" document, nullopt when missing. A file that does not parse throws std::runtime_error
    /// naming the file and the parser's message.
    std::optional<nlohmann::ordered_json> LoadJson(std::string_view resourcePath) const;

    /// The text of the first of `extensions` that exists, nullopt when none does; throws on a read error.
    std::optional<std::string> LoadText(std::string_view resourcePath,
                                        std::initializer_list<std::string_view> extensions = {".txt"}) const;

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

} // namespace Engine
