#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

/// One game per data folder: an exclusive lock on "<folder>/brimhold.lock", held while the object
/// lives. The system drops it with the process, so a start after a kill runs normally.
class DataFolderLock {
public:
    /// Another process holds the folder.
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* FileName = "brimhold.lock";

    /// Takes the lock without waiting. Throws Busy when another process holds it (naming the folder and,
    /// when known, that process's id), std::runtime_error when the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    void RecordOwner();
    std::string OwnerText() const;

    std::filesystem::path _file;
    int _fd = -1;
};

} // namespace Engine
