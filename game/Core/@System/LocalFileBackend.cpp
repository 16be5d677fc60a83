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

} // namespace

LocalFileBackend::LocalFileBackend(const std::filesystem::path& dataDir) : _root(dataDir / "SaveData") {
    Engine::DataPaths::EnsureFolder(_root);
}

std::filesystem::path LocalFileBackend::FileOf(const std::string& key) const {
    if (!IsPlainKey(key)) throw std::invalid_argument("[Save] \"" + key + "\" cannot name a save file");
    return _root / (key + ".json");
}

bool LocalFileBackend::Has(const std::string& key) const {
    std::error_code error;
    return std::filesystem::exists(FileOf(key), error);
}

std::optional<std::string> LocalFileBackend::ReadCapped(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > MaxFileBytes)
        throw std::runtime_error("'" + file.string() + "' is " + std::to_string(size) +
                                 " bytes, larger than any save");
    return Engine::AtomicFile::Read(file);
}

std::string LocalFileBackend::Read(const std::string& key) const {
    const std::filesystem::path file = FileOf(key);
    std::optional<std::string> text = ReadCapped(file);
    if (!text) throw std::runtime_error("'" + file.string() + "' does not exist");
    return std::move(*text);
}

void LocalFileBackend::Write(const std::string& key, const std::string& json) {
    const std::filesystem::path file = FileOf(key);
    if (_deleted)
        throw std::runtime_error("Cannot write '" + file.string() + "': the save folder was deleted");
    // Someone may have removed the folder while the game runs; the write puts it back.
    Engine::DataPaths::EnsureFolder(_root);
    Engine::AtomicFile::Write(file, json);
}

void LocalFileBackend::DeleteAll() {
    _deleted = true;
    std::error_code error;
    std::filesystem::remove_all(_root, error);
    if (error) throw std::runtime_error("Cannot delete '" + _root.string() + "': " + error.message());
}

std::optional<std::string> LocalFileBackend::ReadBackup(const std::string& key) const {
    return ReadCapped(Engine::AtomicFile::BackupPathOf(FileOf(key)));
}

std::string LocalFileBackend::Quarantine(const std::string& key) {
    const std::filesystem::path file = FileOf(key);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    return Engine::AtomicFile::QuarantineCorrupt(file).string();
}

std::string LocalFileBackend::Where(const std::string& key) const { return FileOf(key).string(); }

} // namespace Brimhold
