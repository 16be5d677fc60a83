/*
 * Gives the dungeon and draw tests a headless game over a data folder, with means to plant saves
 * and change tables. Filtered builds a reduced table document to pass in as a constructor
 * override, while Table reads the tables of the running game and so needs a live World.
 */
#pragma once
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "support/AssetOverrides.hpp"
#include "support/HeadlessGame.hpp"
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace DungeonTests {

using Json = nlohmann::ordered_json;

// The headless game for the dungeons and draws.
class World : public TestSupport::HeadlessGame {
public:
    explicit World(const std::filesystem::path& dataDir, std::map<std::string, Json> overrides = {})
        : HeadlessGame(dataDir, std::move(overrides)) {}

    // A shipped table document keeping only the rows that pass the filter.
    static Json Filtered(const std::string& resourcePath, const std::function<bool(const Json& row)>& keep) {
        return TestSupport::AssetOverrides().Filtered(
            resourcePath, [&](const Json& row, const Json&) { return keep(row); });
    }

    template <class TTable>
    static const TTable& Table() {
        // A missing table throws here, so tests can chain calls on the reference without a null
        // check.
        const auto* table = Brimhold::SystemRegistry::Get<Brimhold::TableSystem>().GetTable<TTable>();
        if (!table) throw std::runtime_error("the table set has no such table");
        return *table;
    }

    using SaveFolder::WriteSave;
    // Needs no World, so a save can be planted before the game starts. The using declaration keeps
    // the inherited overload visible, which this one would otherwise hide.
    static void WriteSave(const std::filesystem::path& dataDir, const std::string& key, const Json& json) {
        TestSupport::SaveFolder(dataDir).WriteSave(key, json);
    }
};

// A DungeonDTO file body.
inline Json DungeonSave(std::initializer_list<std::pair<int, int>> typeAndLevel) {
    Json entries = Json::array();
    for (const auto& [type, level] : typeAndLevel) entries.push_back({{"Type", type}, {"Level", level}});
    return {{"Entries", entries}};
}

} // namespace DungeonTests
