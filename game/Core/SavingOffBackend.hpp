#pragma once
#include "Core/@System/ISaveBackend.hpp"
#include <set>
#include <string>

namespace Brimhold {

// Put in place of the save files once start-up has failed: the game that could not start must not
// overwrite the player's files with what it half-loaded. Nothing is read, written, moved or deleted;
// each refused write is logged once per record.
class SavingOffBackend : public ISaveBackend {
public:
    bool Has(const std::string& key) const override;
    std::string Read(const std::string& key) const override;
    void Write(const std::string& key, const std::string& json) override;
    void DeleteAll() override;
    std::optional<std::string> ReadBackup(const std::string& key) const override;
    std::string Quarantine(const std::string& key) override;
    std::string Where(const std::string& key) const override;

private:
    std::set<std::string> _refused;
};

} // namespace Brimhold
