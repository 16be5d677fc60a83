#pragma once
#include "Core/@System/ISaveBackend.hpp"
#include <cstdint>
#include <filesystem>

namespace Brimhold {

// One file per record, "<data dir>/SaveData/<key>.json", replaced atomically with the previous
// version kept as "<key>.json.bak". Only regular files are read, never through a link, and never
// more than the size cap.
class LocalFileBackend : public ISaveBackend {
public:
    // Creates "<dataDir>/SaveData" when missing and removes temporary files that writes cut short
    // left behind; throws naming the folder when it cannot be created.
    explicit LocalFileBackend(const std::filesystem::path& dataDir);

    bool Has(const std::string& key) const override;
    std::string Read(const std::string& key) const override;
    void Write(const std::string& key, const std::string& json) override;
    // All temps written and flushed, then all renamed, then one folder sync.
    std::vector<std::exception_ptr> WriteAll(const std::vector<WriteRequest>& requests) override;
    void DeleteAll() override;
    std::optional<std::string> ReadBackup(const std::string& key) const override;
    std::string Quarantine(const std::string& key) override;
    std::string Where(const std::string& key) const override;

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path FileOf(const std::string& key) const;

private:
    static std::optional<std::string> ReadGuarded(const std::filesystem::path& file);
    void EnsureWritable(const std::filesystem::path& file);

    std::filesystem::path _root;
    bool _deleted = false;
};

} // namespace Brimhold
