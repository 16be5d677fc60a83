#pragma once
#include "Core/@System/ISaveBackend.hpp"
#include <cstdint>
#include <filesystem>

namespace Brimhold {

// One file per record, "<data dir>/SaveData/<key>.json", replaced atomically with the previous
// version kept as "<key>.json.bak".
class LocalFileBackend : public ISaveBackend {
public:
    // Larger files are treated as unreadable rather than loaded into memory.
    static constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;

    // Creates "<dataDir>/SaveData" when missing; throws naming the folder when it cannot.
    explicit LocalFileBackend(const std::filesystem::path& dataDir);

    bool Has(const std::string& key) const override;
    std::string Read(const std::string& key) const override;
    void Write(const std::string& key, const std::string& json) override;
    void DeleteAll() override;
    std::optional<std::string> ReadBackup(const std::string& key) const override;
    std::string Quarantine(const std::string& key) override;
    std::string Where(const std::string& key) const override;

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path FileOf(const std::string& key) const;

private:
    static std::optional<std::string> ReadCapped(const std::filesystem::path& file);

    std::filesystem::path _root;
    bool _deleted = false;
};

} // namespace Brimhold
