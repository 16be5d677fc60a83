#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"
#include "platform/NoFollowFile.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

AtomicFile::FaultHook& Hook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// lstat: a link is looked at, never followed.
bool Inspect(const std::filesystem::path& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0;
}

bool Exists(const std::filesystem::path& path) {
    struct stat info {};
    return Inspect(path, info);
}

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Names of temporary files: "<name>.tmp" (older builds) and "<name>.tmp.<pid>".
bool IsTempName(const std::string& name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
    const std::size_t at = name.rfind(".tmp.");
    if (at == std::string::npos || at == 0 || at + 5 >= name.size()) return false;
    return name.find_first_not_of("0123456789", at + 5) == std::string::npos;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    int Get() const { return _fd; }
    /// Closes now and reports the result, since close can be the first to see a write error (NFS, quota).
    int Close() {
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

} // namespace

void AtomicFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

int AtomicFile::Fault(Step step, const std::filesystem::path& path) {
    return Hook() ? Hook()(step, path) : 0;
}

std::filesystem::path AtomicFile::TempPathOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".tmp." + std::to_string(::getpid()));
}

std::filesystem::path AtomicFile::BackupPathOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".bak");
}

void AtomicFile::IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void AtomicFile::Fail(const std::filesystem::path& file, std::string_view step, int error) {
    throw std::runtime_error("Cannot write '" + file.string() + "': " + std::string(step) + ": " +
                             std::strerror(error));
}

void AtomicFile::FailRead(const std::filesystem::path& file, ReadError::Kind kind, int error,
                          const std::string& why) {
    throw ReadError(kind, error, "Cannot read '" + file.string() + "': " + why);
}

// The order is what makes this crash-safe:
// 1. The new text goes to a fresh temp file and is fsynced, so it is on disk before anything points at it.
// 2. The current file is hard-linked as "<file>.bak": "<file>" itself never disappears, and the last good
//    content survives even if the new one later turns out bad.
// 3. rename() of the temp over "<file>" is atomic: a reader sees the old or the new file, never half of one.
// 4. The folder is fsynced so the rename itself survives a power cut.
// A crash before 3 leaves a stray temp that nobody reads and the next start removes.
void AtomicFile::Write(const std::filesystem::path& file, std::string_view text) {
    const Prepared prepared = Prepare(file, text);
    Commit(prepared);
    std::filesystem::path folder = file.parent_path();
    try {
        SyncFolder(folder.empty() ? "." : folder);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot write '" + file.string() + "': " + e.what());
    }
}

AtomicFile::Prepared AtomicFile::Prepare(const std::filesystem::path& file, std::string_view text) {
    Prepared prepared{file, TempPathOf(file)};
    FileDescriptor fd(OpenTemp(file, prepared.temp));
    WriteAllTo(fd.Get(), file, prepared.temp, text);
    int error = Fault(Step::SyncTemp, file);
    if (error == 0 && (::fsync(fd.Get()) != 0 || fd.Close() != 0)) error = errno;
    if (error != 0) {
        Discard(prepared);
        Fail(file, "flush temporary file", error);
    }
    return prepared;
}

// Exclusive and without following links: a link planted at the temp name cannot redirect the write.
int AtomicFile::OpenTemp(const std::filesystem::path& file, const std::filesystem::path& temp) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL;
    for (int attempt = 0;; ++attempt) {
        int error = Fault(Step::CreateTemp, file);
        int fd = -1;
        if (error == 0) {
            fd = NoFollowFile::Open(temp, flags);
            if (fd >= 0) return fd;
            error = errno;
        }
        if (error != EEXIST || attempt > 0) Fail(file, "create temporary file", error);
        // A leftover of an earlier process that had our pid, or something planted there.
        RemoveStaleTemp(temp);
        if (Exists(temp)) Fail(file, "create temporary file", EEXIST);
    }
}

void AtomicFile::WriteAllTo(int fd, const std::filesystem::path& file, const std::filesystem::path& temp,
                            std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        int error = Fault(Step::WriteTemp, file);
        ssize_t written = error == 0 ? ::write(fd, data, left) : -1;
        if (written < 0 && error == 0) error = errno;
        if (written < 0 && error == EINTR) continue;
        if (written <= 0) {
            ::unlink(temp.c_str());
            Fail(file, "write temporary file", written < 0 ? error : EIO);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void AtomicFile::Commit(const Prepared& prepared) {
    try {
        KeepBackup(prepared.file);
    } catch (...) {
        Discard(prepared);
        throw;
    }
    int error = Fault(Step::Rename, prepared.file);
    if (error == 0 && ::rename(prepared.temp.c_str(), prepared.file.c_str()) != 0) error = errno;
    if (error != 0) {
        Discard(prepared);
        Fail(prepared.file, "rename temporary file", error);
    }
    SeedBackup(prepared.file);
}

void AtomicFile::Discard(const Prepared& prepared) noexcept { ::unlink(prepared.temp.c_str()); }

void AtomicFile::KeepBackup(const std::filesystem::path& file) {
    struct stat info {};
    // Only a regular file is worth keeping; a link or other obstacle at the file is replaced by the rename.
    if (!Inspect(file, info) || !S_ISREG(info.st_mode)) return;
    const std::filesystem::path backup = BackupPathOf(file);
    ClearObstacle(backup, "backup");
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) Fail(file, "remove old backup", errno);
    if (::link(file.c_str(), backup.c_str()) == 0) return;
    // Some file systems have no hard links; moving the file aside is the next best thing, since a
    // reader that finds no file falls back to the .bak.
    if (::rename(file.c_str(), backup.c_str()) != 0) Fail(file, "keep backup", errno);
}

// The first write of a file has nothing to back up; the new version becomes the backup too, so a
// record written once can be recovered even if the file is damaged before the next write.
void AtomicFile::SeedBackup(const std::filesystem::path& file) {
    const std::filesystem::path backup = BackupPathOf(file);
    if (Exists(backup)) return;
    // Best effort: the write itself has succeeded, and the next write keeps a backup again.
    (void)::link(file.c_str(), backup.c_str());
}

// A folder or other thing that is neither a file nor a link at a name we write is moved aside
// (never deleted: it may hold something the player wants), with an error in the log. Files and
// links are left for the caller.
void AtomicFile::ClearObstacle(const std::filesystem::path& path, std::string_view role) {
    struct stat info {};
    if (!Inspect(path, info) || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return;
    const std::string kind = KindOf(info.st_mode);
    try {
        const std::filesystem::path moved = MoveAside(path, ".obstacle-");
        Log::Error("[File] " + std::string(role) + " '" + path.string() + "' was " + kind +
                   "; moved aside as '" + moved.string() + "'");
    } catch (const std::exception& e) {
        Log::Error("[File] " + std::string(role) + " '" + path.string() + "' is " + kind +
                   " and cannot be moved aside: " + e.what());
    }
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view label) {
    const std::filesystem::path base =
        WithSuffix(path, std::string(label) + UtcStamp(std::chrono::system_clock::now()));
    std::filesystem::path target = base;
    for (int counter = 1; Exists(target); ++counter) target = WithSuffix(base, "-" + std::to_string(counter));
    if (::rename(path.c_str(), target.c_str()) != 0)
        throw std::runtime_error("Cannot move '" + path.string() + "' aside: " + std::strerror(errno));
    return target;
}

void AtomicFile::SyncFolder(const std::filesystem::path& folder) {
    int error = Fault(Step::SyncFolder, folder);
    if (error == 0) {
        FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.Get() < 0)
            error = errno;
        else if (::fsync(fd.Get()) != 0 && errno != EINVAL)
            error = errno;
    }
    if (error != 0)
        throw std::runtime_error("cannot sync folder '" + folder.string() + "': " + std::strerror(error));
}

// Looked at with lstat first, so a FIFO, device, folder or link is never opened (opening a FIFO
// blocks for good, a link to a device reads forever). O_NOFOLLOW and the fstat check catch a swap
// between the look and the open.
std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    using Kind = ReadError::Kind;
    struct stat seen {};
    if (int error = Fault(Step::OpenRead, file); error != 0)
        FailRead(file, Kind::System, error, std::strerror(error));
    if (!Inspect(file, seen)) {
        if (errno == ENOENT) return std::nullopt;
        FailRead(file, Kind::System, errno, std::strerror(errno));
    }
    if (!S_ISREG(seen.st_mode))
        FailRead(file, Kind::NotRegular, 0, "it is " + KindOf(seen.st_mode) + ", not a file");
    FileDescriptor fd(NoFollowFile::Open(file, O_RDONLY | O_NONBLOCK));
    if (fd.Get() < 0) {
        if (errno == ELOOP) FailRead(file, Kind::NotRegular, 0, "it is a link, not a file");
        FailRead(file, Kind::System, errno, std::strerror(errno));
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) FailRead(file, Kind::System, errno, std::strerror(errno));
    if (!S_ISREG(opened.st_mode) || opened.st_ino != seen.st_ino || opened.st_dev != seen.st_dev)
        FailRead(file, Kind::NotRegular, 0, "it changed into something that is not a file");
    const auto tooLarge = [&](std::uintmax_t size) {
        FailRead(file, Kind::TooLarge, EFBIG,
                 std::to_string(size) + " bytes is over the limit of " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes)
        tooLarge(static_cast<std::uintmax_t>(opened.st_size));
    std::string text;
    text.reserve(static_cast<std::size_t>(opened.st_size));
    char buffer[16384];
    for (;;) {
        int error = Fault(Step::Read, file);
        ssize_t got = error == 0 ? ::read(fd.Get(), buffer, sizeof buffer) : -1;
        if (got < 0 && error == 0) error = errno;
        if (got < 0 && error == EINTR) continue;
        if (got < 0) FailRead(file, Kind::System, error, std::strerror(error));
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (text.size() > maxBytes) tooLarge(text.size());
    }
}

std::filesystem::path AtomicFile::QuarantineCorrupt(const std::filesystem::path& file,
                                                    std::chrono::system_clock::time_point now) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp(now));
    std::filesystem::path target = base;
    for (int counter = 1; Exists(target); ++counter) target = WithSuffix(base, "-" + std::to_string(counter));
    if (::rename(file.c_str(), target.c_str()) != 0)
        throw std::runtime_error("Cannot move corrupt file '" + file.string() +
                                 "' aside: " + std::strerror(errno));
    return target;
}

int AtomicFile::RemoveStaleTemps(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    std::vector<std::filesystem::path> temps;
    for (; !ec && it != end; it.increment(ec))
        if (IsTempName(it->path().filename().string())) temps.push_back(it->path());
    int removed = 0;
    for (const auto& temp : temps) removed += RemoveStaleTemp(temp) ? 1 : 0;
    return removed;
}

// A file or link is removed (unlinking a link never touches its target); anything else is moved aside.
bool AtomicFile::RemoveStaleTemp(const std::filesystem::path& temp) {
    struct stat info {};
    if (!Inspect(temp, info)) return false;
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return ::unlink(temp.c_str()) == 0;
    ClearObstacle(temp, "temporary file");
    return false;
}

} // namespace Engine
