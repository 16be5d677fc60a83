#include "platform/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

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

bool Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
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

std::filesystem::path AtomicFile::TempPathOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".tmp");
}

std::filesystem::path AtomicFile::BackupPathOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".bak");
}

void AtomicFile::Fail(const std::filesystem::path& file, std::string_view step, int error) {
    throw std::runtime_error("Cannot write '" + file.string() + "': " + std::string(step) + ": " +
                             std::strerror(error));
}

// The order is what makes this crash-safe:
// 1. The new text goes to "<file>.tmp" and is fsynced, so it is on disk before anything points at it.
// 2. The current file is hard-linked as "<file>.bak": "<file>" itself never disappears, and the last good
//    content survives even if the new one later turns out bad.
// 3. rename() of the temp over "<file>" is atomic: a reader sees the old or the new file, never half of one.
// 4. The folder is fsynced so the rename itself survives a power cut.
// A crash before 3 leaves a stray .tmp that nobody reads and the next write truncates.
void AtomicFile::Write(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path temp = TempPathOf(file);
    WriteTemp(file, temp, text);
    try {
        KeepBackup(file);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail(file, "rename temporary file", error);
    }
    SyncFolder(file);
}

void AtomicFile::WriteTemp(const std::filesystem::path& file, const std::filesystem::path& temp,
                           std::string_view text) {
    // A leftover temp is removed and the new one created exclusively without following links, so a
    // link planted under the temp's name cannot redirect the write to another file.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) Fail(file, "remove stale temporary file", errno);
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.Get() < 0) Fail(file, "create temporary file", errno);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd.Get(), data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            int error = written < 0 ? errno : EIO;
            ::unlink(temp.c_str());
            Fail(file, "write temporary file", error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd.Get()) != 0 || fd.Close() != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail(file, "flush temporary file", error);
    }
}

void AtomicFile::KeepBackup(const std::filesystem::path& file) {
    if (!Exists(file)) return;
    const std::filesystem::path backup = BackupPathOf(file);
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) Fail(file, "remove old backup", errno);
    if (::link(file.c_str(), backup.c_str()) == 0) return;
    // Some file systems have no hard links; moving the file aside is the next best thing, since a
    // reader that finds no file falls back to the .bak.
    if (::rename(file.c_str(), backup.c_str()) != 0) Fail(file, "keep backup", errno);
}

void AtomicFile::SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail(file, "open folder to sync", errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) Fail(file, "sync folder", errno);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw std::runtime_error("Cannot read '" + file.string() + "': " + std::strerror(errno));
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error("Cannot read '" + file.string() + "': " + std::strerror(errno));
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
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

} // namespace Engine
