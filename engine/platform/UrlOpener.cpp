/*
 * Checks an address and hands it to whatever starts the browser. Open runs Validate, which accepts
 * a web URL as it stands or resolves a page to a canonical path under the assets, and then passes
 * the result to the installed launcher or, when that is empty, to SpawnXdgOpen. The launcher is
 * shared by the whole process and guarded by one mutex. Refusals and failed starts are logged and
 * come back as false.
 */
#include "platform/UrlOpener.hpp"

#include "platform/Log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine {

namespace {

// A function-local static is built on first use, so the mutex is ready even if a launcher is set
// during static initialisation.
std::mutex& LauncherMutex() {
    static std::mutex mutex;
    return mutex;
}

bool HasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and count as control characters.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsInside(const std::filesystem::path& child, const std::filesystem::path& root) {
    // Compares whole path components, so "/game/assets2/a" is not inside "/game/assets" although
    // the strings share a prefix. Both paths must be canonical.
    auto [rootEnd, childIt] = std::mismatch(root.begin(), root.end(), child.begin(), child.end());
    return rootEnd == root.end();
}

/// The text with control characters shown as \xNN, so a hostile address cannot forge log lines.
std::string Printable(std::string_view text) {
    static const char Hex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // A newline, for example, comes out as the four characters \x0a.
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Returns a reference to the shared launcher, so callers hold LauncherMutex while they use it.
UrlOpener::Launcher& UrlOpener::CurrentLauncher() {
    static Launcher launcher;
    return launcher;
}

UrlOpener::Launcher UrlOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(LauncherMutex());
    std::swap(CurrentLauncher(), launcher);
    return launcher;
}

bool UrlOpener::IsWebUrl(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        // A scheme with nothing after it is refused.
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

std::optional<std::string> UrlOpener::Validate(std::string_view url,
                                               const std::filesystem::path& assetsRoot) {
    // The empty test must come first, because ValidatePage calls front() on the text.
    if (url.empty() || HasControlOrSpace(url)) return std::nullopt;
    if (IsWebUrl(url)) return std::string(url);
    return ValidatePage(url, assetsRoot);
}

std::optional<std::string> UrlOpener::ValidatePage(std::string_view page,
                                                   const std::filesystem::path& assetsRoot) {
    // A ':' would let "file:" or "javascript:" through as a page name; a leading '-' would read as an option.
    if (page.front() == '/' || page.front() == '-' || page.find_first_of("\\:") != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative(page);
    // Tests components, not substrings: "a/../b.html" is refused, while "notes..html" passes.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(assetsRoot, ec);
    if (ec) return std::nullopt;
    // Canonical, so a symbolic link inside the assets cannot lead outside them.
    const std::filesystem::path target = std::filesystem::canonical(root / relative, ec);
    if (ec || !IsInside(target, root) || !std::filesystem::is_regular_file(target, ec)) return std::nullopt;
    return target.string();
}

bool UrlOpener::Open(std::string_view url, const std::filesystem::path& assetsRoot) {
    std::optional<std::string> target = Validate(url, assetsRoot);
    if (!target) {
        Log::Warning("Refused to open '" + Printable(url) +
                     "': not an http(s) address or a page in the assets");
        return false;
    }
    // Copied under the lock but called outside it, so a launcher may itself call SetLauncher
    // without deadlocking.
    Launcher launcher;
    {
        std::lock_guard lock(LauncherMutex());
        launcher = CurrentLauncher();
    }
    bool opened = launcher ? launcher(*target) : SpawnXdgOpen(*target);
    if (!opened) Log::Warning("Could not open '" + *target + "'");
    return opened;
}

bool UrlOpener::SpawnXdgOpen(const std::string& target) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input instead of sharing the game's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns the error number directly rather than through errno. Success means
    // the program was started, not that a page was shown.
    int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("Cannot start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    // xdg-open may wait for the browser; reap it in the background so it never becomes a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

} // namespace Engine
