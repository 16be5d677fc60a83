#include "Core/@System/LocalFileBackend.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/DataPaths.hpp"
#include <stdexcept>
#include <system_error>

namespace Brimhold {

namespace {

// Keys become file names: only plain identifiers, so no key can reach outside the folder.
bool IsPlainKey(const std::string& key) {
    if (key.empty() || key.size() > 128) return false;
    for (char c : key) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Without following a link: a dangling or looping link is something, not nothing.
bool Occupied(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return !error && status.type() != std::filesystem::file_type::not_found;
}

} // namespace

LocalFileBackend::LocalFileBackend(const std::filesystem::path& dataDir) : _root(dataDir / "SaveData") {
    Engine::DataPaths::EnsureFolder(_root);
    Engine::AtomicFile::RemoveStaleTemps(_root);
}

std::filesystem::path LocalFileBackend::FileOf(const std::string& key) const {
    if (!IsPlainKey(key)) throw std::invalid_argument("[Save] \"" + key + "\" cannot name a save file");
    return _root / (key + ".json");
}

bool LocalFileBackend::Has(const std::string& key) const { return Occupied(FileOf(key)); }

// A path that is no regular file is unusable like a damaged file (it is set aside); a read the
// system refuses, or a file over the cap, is fatal: its content may be good.
std::optional<std::string> LocalFileBackend::ReadGuarded(const std::filesystem::path& file) {
    using Kind = Engine::AtomicFile::ReadError::Kind;
    try {
        return Engine::AtomicFile::Read(file);
    } catch (const Engine::AtomicFile::ReadError& e) {
        if (e.GetKind() == Kind::NotRegular) throw std::runtime_error(e.what());
        throw FatalReadError(e.what());
    }
}

std::string LocalFileBackend::Read(const std::string& key) const {
    const std::filesystem::path file = FileOf(key);
    std::optional<std::string> text = ReadGuarded(file);
    if (!text) throw std::runtime_error("'" + file.string() + "' does not exist");
    return std::move(*text);
}

void LocalFileBackend::EnsureWritable(const std::filesystem::path& file) {
    if (_deleted)
        throw std::runtime_error("Cannot write '" + file.string() + "': the save folder was deleted");
    // Someone may have removed the folder while the game runs; the write puts it back.
    Engine::DataPaths::EnsureFolder(_root);
}

void LocalFileBackend::Write(const std::string& key, const std::string& json) {
    const std::filesystem::path file = FileOf(key);
    EnsureWritable(file);
    Engine::AtomicFile::Write(file, json);
}

// Each file is still replaced by its own atomic rename, so a kill at any moment leaves every
// file whole; only the folder sync, which makes the renames durable, is shared.
std::vector<std::exception_ptr> LocalFileBackend::WriteAll(const std::vector<WriteRequest>& requests) {
    std::vector<std::exception_ptr> errors(requests.size());
    std::vector<std::optional<Engine::AtomicFile::Prepared>> prepared(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        try {
            const std::filesystem::path file = FileOf(requests[i].Key);
            EnsureWritable(file);
            prepared[i] = Engine::AtomicFile::Prepare(file, requests[i].Json);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    }
    bool committed = false;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!prepared[i]) continue;
        try {
            Engine::AtomicFile::Commit(*prepared[i]);
            committed = true;
        } catch (...) {
            errors[i] = std::current_exception();
            prepared[i].reset();
        }
    }
    if (!committed) return errors;
    try {
        Engine::AtomicFile::SyncFolder(_root);
    } catch (const std::exception& e) {
        // The renames happened but may not survive a power cut: report them unsaved, so they are retried.
        for (std::size_t i = 0; i < requests.size(); ++i)
            if (prepared[i])
                errors[i] = std::make_exception_ptr(
                    std::runtime_error("Cannot write '" + prepared[i]->file.string() + "': " + e.what()));
    }
    return errors;
}

void LocalFileBackend::DeleteAll() {
    _deleted = true;
    std::error_code error;
    std::filesystem::remove_all(_root, error);
    if (error) throw std::runtime_error("Cannot delete '" + _root.string() + "': " + error.message());
}

std::optional<std::string> LocalFileBackend::ReadBackup(const std::string& key) const {
    return ReadGuarded(Engine::AtomicFile::BackupPathOf(FileOf(key)));
}

std::string LocalFileBackend::Quarantine(const std::string& key) {
    const std::filesystem::path file = FileOf(key);
    if (!Occupied(file)) return {};
    return Engine::AtomicFile::QuarantineCorrupt(file).string();
}

std::string LocalFileBackend::Where(const std::string& key) const { return FileOf(key).string(); }

} // namespace Brimhold
