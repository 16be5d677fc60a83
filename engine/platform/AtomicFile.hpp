#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// Crash-safe whole-file replace and guarded reads, used for saves and preferences. The folder is
/// treated as hostile: reads never open anything but a regular file, writes never follow a link.
class AtomicFile {
public:
    /// Larger files are refused rather than loaded into memory.
    static constexpr std::uintmax_t MaxReadBytes = 16u * 1024u * 1024u;

    /// Why a file could not be read.
    class ReadError : public std::runtime_error {
    public:
        enum class Kind {
            NotRegular, ///< a link, folder, FIFO, device …: never opened
            TooLarge,   ///< over the size cap
            System,     ///< the system refused (permission, I/O error …): not the file's content
        };
        ReadError(Kind kind, int error, const std::string& message)
            : std::runtime_error(message), _kind(kind), _error(error) {}
        Kind GetKind() const { return _kind; }
        int Errno() const { return _error; }

    private:
        Kind _kind;
        int _error;
    };

    /// The steps a fault can be injected into (tests; the system cannot be made to fail on cue).
    enum class Step { OpenRead, Read, CreateTemp, WriteTemp, SyncTemp, Rename, SyncFolder };
    /// Returns an errno to fail the step with, or 0 to let it run.
    using FaultHook = std::function<int(Step, const std::filesystem::path&)>;
    static void SetFaultHook(FaultHook hook);

    /// A new version written and flushed to its temporary file, not yet in place.
    struct Prepared {
        std::filesystem::path file;
        std::filesystem::path temp;
    };

    /// Replaces `file` with `text` so that, whatever moment the process or machine dies, `file` holds
    /// either the old or the new content, never a mix. The previous content is kept as "<file>.bak"
    /// (from the first write on). Throws std::runtime_error naming the file and the system's reason on
    /// any failure; the good file is left untouched in that case.
    static void Write(const std::filesystem::path& file, std::string_view text);

    /// Step 1 of a write: the text in a fresh temporary file, fsynced. Throws; leaves no temp then.
    static Prepared Prepare(const std::filesystem::path& file, std::string_view text);
    /// Step 2: keep the backup and rename the temp over the file. Throws; removes the temp then.
    static void Commit(const Prepared& prepared);
    /// Drops a prepared temp that will not be committed.
    static void Discard(const Prepared& prepared) noexcept;
    /// Step 3: makes the renames in `folder` durable. One call serves any number of commits.
    static void SyncFolder(const std::filesystem::path& folder);

    /// The whole file, or nullopt when nothing is at the path. Throws ReadError for a path that is
    /// not a regular file (without opening it), a file over `maxBytes`, or a system error.
    static std::optional<std::string> Read(const std::filesystem::path& file,
                                           std::uintmax_t maxBytes = MaxReadBytes);

    /// Moves a file that cannot be used aside as "<file>.corrupt-<UTC yyyymmddThhmmss>" (with a counter
    /// when that name is taken) so nothing is silently lost, and returns the new path. Throws on failure.
    static std::filesystem::path
    QuarantineCorrupt(const std::filesystem::path& file,
                      std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    /// Removes leftover temporary files in `folder` from writes that were cut short; whatever is at
    /// such a name and is no file or link is moved aside with an error in the log. Returns how many
    /// were removed.
    static int RemoveStaleTemps(const std::filesystem::path& folder);

    /// A file-size limit must fail the write (EFBIG), not kill the process.
    static void IgnoreFileSizeSignal();

    /// "<file>.tmp.<pid>": a name of this process's own.
    static std::filesystem::path TempPathOf(const std::filesystem::path& file);
    static std::filesystem::path BackupPathOf(const std::filesystem::path& file);

private:
    static int OpenTemp(const std::filesystem::path& file, const std::filesystem::path& temp);
    static void WriteAllTo(int fd, const std::filesystem::path& file, const std::filesystem::path& temp,
                           std::string_view text);
    static void KeepBackup(const std::filesystem::path& file);
    static void SeedBackup(const std::filesystem::path& file);
    static bool RemoveStaleTemp(const std::filesystem::path& temp);
    static void ClearObstacle(const std::filesystem::path& path, std::string_view role);
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view label);
    static int Fault(Step step, const std::filesystem::path& path);
    [[noreturn]] static void Fail(const std::filesystem::path& file, std::string_view step, int error);
    [[noreturn]] static void FailRead(const std::filesystem::path& file, ReadError::Kind kind, int error,
                                      const std::string& why);
};

} // namespace Engine
