#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Opens a web address or a page shipped with the game in the desktop's browser.
class UrlOpener {
public:
    /// Receives the checked target (the URL, or the page's absolute path) and starts it; true on success.
    using Launcher = std::function<bool(const std::string&)>;

    /// Accepts an http:// or https:// URL without spaces or control characters, or a relative path to a
    /// file inside `assetsRoot` (no "..", no absolute path). Anything else is refused with a warning and
    /// gives false. Opens it with xdg-open, started directly, never through a shell.
    static bool Open(std::string_view url, const std::filesystem::path& assetsRoot);

    /// What Open would hand to the launcher, or nullopt when it refuses `url`.
    static std::optional<std::string> Validate(std::string_view url, const std::filesystem::path& assetsRoot);

    /// Replaces how targets are started (tests capture them); an empty launcher restores xdg-open.
    /// Returns the previous one. The launcher is process-wide state, like the log.
    static Launcher SetLauncher(Launcher launcher);

private:
    static bool IsWebUrl(std::string_view url);
    static std::optional<std::string> ValidatePage(std::string_view page,
                                                   const std::filesystem::path& assetsRoot);
    static bool SpawnXdgOpen(const std::string& target);
    static Launcher& CurrentLauncher();
};

} // namespace Engine
