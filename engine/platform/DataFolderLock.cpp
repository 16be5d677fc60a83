#include "platform/DataFolderLock.hpp"
#include "platform/NoFollowFile.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _file(folder / FileName) {
    // No following of links: a link planted at the lock's name must not make us create or lock another file.
    _fd = NoFollowFile::Open(_file, O_RDWR | O_CREAT);
    if (_fd < 0)
        throw std::runtime_error("Cannot open the lock file '" + _file.string() +
                                 "': " + std::strerror(errno));
    int result = 0;
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        const std::string owner = OwnerText();
        ::close(_fd);
        _fd = -1;
        if (error == EWOULDBLOCK)
            throw Busy("Another game" + owner + " is already using the data folder '" + folder.string() +
                       "'; close it first (two games on one folder would overwrite each other's progress)");
        throw std::runtime_error("Cannot lock '" + _file.string() + "': " + std::strerror(error));
    }
    RecordOwner();
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd); // closing drops the lock; the file stays for the next start
}

// The pid is only a hint for the message; the lock itself is what counts.
void DataFolderLock::RecordOwner() {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(_fd, 0) == 0) (void)!::pwrite(_fd, pid.data(), pid.size(), 0);
}

std::string DataFolderLock::OwnerText() const {
    char text[32] = {};
    const ssize_t got = ::pread(_fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "";
    return " (process " + pid + ")";
}

} // namespace Engine
