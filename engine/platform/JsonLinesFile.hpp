#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Engine {

/// An append-only record of one JSON object a line (the analytics stand-in's output). Each line
/// reaches the file with one write() call, so a crash loses at most the line being written.
class JsonLinesFile {
public:
    /// Past this size at open the file is moved to "<file>.1" (replacing an older one), so a long
    /// life of launches cannot fill the disk.
    static constexpr std::uintmax_t RotateBytes = 4u << 20;

    /// Opens for appending, creating the file. Refuses a symlink or anything but a regular file;
    /// throws std::runtime_error naming the file and the cause.
    explicit JsonLinesFile(std::filesystem::path file);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    /// Appends `line` and a newline. A line holding a newline is refused (it would split a record).
    /// Throws std::runtime_error on a write error.
    void Append(std::string_view line);

    const std::filesystem::path& File() const { return _file; }

private:
    void RotateIfLarge() const;
    [[noreturn]] void Fail(std::string_view step, int error) const;

    std::filesystem::path _file;
    int _fd = -1;
};

} // namespace Engine
