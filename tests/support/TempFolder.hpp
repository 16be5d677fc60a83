/*
 * Makes a directory whose name joins the process id and a per-process counter, and deletes it
 * along with the object that owns it.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace TestSupport {

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("brimhold-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a run that ended without its destructor may have left a
        // folder of this name.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return _path / child; }

private:
    std::filesystem::path _path;
};

} // namespace TestSupport
