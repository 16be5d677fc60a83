/*
 * Stands in for the save files in tests, keeping each record's current and previous text in maps.
 * The test and the backend share one Store, so the test can make keys fail and inspect the results
 * after giving the backend away.
 */
#pragma once
#include "Core/@System/ISaveBackend.hpp"
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace SaveTests {

// Save storage in memory whose contents the test keeps seeing after the system owns the backend.
// Keys listed in FailingKeys fail to write, as a full disk would.
class MemoryBackend : public Brimhold::ISaveBackend {
public:
    struct Store {
        std::map<std::string, std::string> Texts;
        std::map<std::string, std::string> Backups;
        std::vector<std::string> Writes; // keys in write order
        std::set<std::string> FailingKeys;
        bool Deleted = false;

        // Counts successful writes only, since a failing one throws before it is listed.
        int WriteCount(const std::string& key) const {
            int count = 0;
            for (const auto& written : Writes) count += written == key ? 1 : 0;
            return count;
        }
    };

    explicit MemoryBackend(std::shared_ptr<Store> store) : _store(std::move(store)) {}

    bool Has(const std::string& key) const override { return _store->Texts.count(key) != 0; }
    // Throws std::out_of_range for an unknown key, so ask Has first.
    std::string Read(const std::string& key) const override { return _store->Texts.at(key); }
    void Write(const std::string& key, const std::string& json) override {
        // Thrown before any change, so the text, its backup and the write list stay as they were.
        if (_store->FailingKeys.count(key)) throw std::runtime_error("No space left on device (" + key + ")");
        // Writing A and then B leaves B as the text and A as the backup; a first write makes none.
        if (auto it = _store->Texts.find(key); it != _store->Texts.end()) _store->Backups[key] = it->second;
        _store->Texts[key] = json;
        _store->Writes.push_back(key);
    }
    void DeleteAll() override {
        _store->Texts.clear();
        _store->Backups.clear();
        _store->Deleted = true;
    }
    std::optional<std::string> ReadBackup(const std::string& key) const override {
        auto it = _store->Backups.find(key);
        if (it == _store->Backups.end()) return std::nullopt;
        return it->second;
    }
    // Drops the text but keeps the backup for recovery. An unknown key gives an empty name.
    std::string Quarantine(const std::string& key) override {
        auto it = _store->Texts.find(key);
        if (it == _store->Texts.end()) return {};
        _store->Texts.erase(it);
        return key + ".corrupt";
    }
    std::string Where(const std::string& key) const override { return key + ".json"; }

private:
    std::shared_ptr<Store> _store;
};

} // namespace SaveTests
