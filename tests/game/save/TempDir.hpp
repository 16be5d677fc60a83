/*
 * Ties a directory under the system's temporary path to the lifetime of an object.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace SaveTests {

// A fresh, empty data folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        // The process id keeps parallel test processes apart and the counter keeps objects within
        // one process apart: process 4321 gets names ending in 4321-0, then 4321-1.
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("brimhold-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A killed process with the same id may have left a folder of this name behind.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return _path / child; }

private:
    std::filesystem::path _path;
};

} // namespace SaveTests
