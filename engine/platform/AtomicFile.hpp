#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Crash-safe whole-file replace, used for saves and preferences.
class AtomicFile {
public:
    /// Replaces `file` with `text` so that, whatever moment the process or machine dies, `file` holds
    /// either the old or the new content, never a mix. The previous content is kept as "<file>.bak".
    /// Throws std::runtime_error naming the file and the system's reason on any failure; the good file
    /// is left untouched in that case.
    static void Write(const std::filesystem::path& file, std::string_view text);

    /// The whole file, or nullopt when it does not exist. Throws std::runtime_error on a read error.
    /// Leftover "<file>.tmp" files from an interrupted write are never read.
    static std::optional<std::string> Read(const std::filesystem::path& file);

    /// Moves a file that cannot be used aside as "<file>.corrupt-<UTC yyyymmddThhmmss>" (with a counter
    /// when that name is taken) so nothing is silently lost, and returns the new path. Throws on failure.
    static std::filesystem::path
    QuarantineCorrupt(const std::filesystem::path& file,
                      std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    static std::filesystem::path TempPathOf(const std::filesystem::path& file);
    static std::filesystem::path BackupPathOf(const std::filesystem::path& file);

private:
    static void WriteTemp(const std::filesystem::path& file, const std::filesystem::path& temp,
                          std::string_view text);
    static void KeepBackup(const std::filesystem::path& file);
    static void SyncFolder(const std::filesystem::path& file);
    [[noreturn]] static void Fail(const std::filesystem::path& file, std::string_view step, int error);
};

} // namespace Engine
