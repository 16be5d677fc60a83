/*
 * Appends newline-terminated records to a regular file, moving an oversized one aside first. The
 * constructor rotates, opens and checks the file, and Append then writes through that one
 * descriptor until the destructor closes it.
 */
#include "platform/JsonLinesFile.hpp"
#include "platform/NoFollowFile.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : _file(std::move(file)) {
    // Must come before the open: a descriptor follows its file through a rename, so records would
    // otherwise land in the old file.
    RotateIfLarge();
    _fd = NoFollowFile::Open(_file, O_WRONLY | O_APPEND | O_CREAT);
    if (_fd < 0) Fail("open", errno);
    struct stat info {};
    if (::fstat(_fd, &info) != 0) Fail("inspect", errno);
    if (!S_ISREG(info.st_mode)) {
        ::close(_fd);
        _fd = -1;
        throw std::runtime_error("Cannot append to '" + _file.string() + "': not a regular file");
    }
}

JsonLinesFile::~JsonLinesFile() {
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesFile::RotateIfLarge() const {
    struct stat info {};
    // A missing file or a non-regular one is left alone here; the open and the check after it deal
    // with those.
    if (::lstat(_file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // Exactly 4194304 bytes stays; one byte more rotates.
    if (static_cast<std::uintmax_t>(info.st_size) <= RotateBytes) return;
    std::filesystem::path old = _file;
    old += ".1";
    if (::rename(_file.c_str(), old.c_str()) != 0) Fail("rotate", errno);
}

void JsonLinesFile::Append(std::string_view line) {
    if (line.find('\n') != std::string_view::npos)
        throw std::invalid_argument("Cannot append to '" + _file.string() + "': the line holds a newline");
    std::string record(line);
    record += '\n';
    const char* data = record.data();
    std::size_t left = record.size();
    // write() may accept only part: if 60 of 100 bytes go out, the next pass sends the other 40. A
    // signal before any byte is written just retries.
    while (left > 0) {
        const ssize_t written = ::write(_fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("write", written < 0 ? errno : EIO);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void JsonLinesFile::Fail(std::string_view step, int error) const {
    throw std::runtime_error("Cannot append to '" + _file.string() + "': " + std::string(step) + ": " +
                             std::strerror(error));
}

} // namespace Engine
