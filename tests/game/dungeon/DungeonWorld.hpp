#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "app/Application.hpp"
#include "assets/Assets.hpp"
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace DungeonTests {

using Json = nlohmann::ordered_json;

// A headless game process over the shipped assets and a data folder of its own. Overrides
// replace single asset documents (a table with rows taken out, say) before any system starts.
// One per process: the system registry lives for the process, as in the game.
class World {
public:
    explicit World(const std::filesystem::path& dataDir, std::map<std::string, Json> overrides = {})
        : _dataDir(dataDir) {
        Brimhold::SaveLoadSystem::SetDataRoot(dataDir);
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        _app = std::make_unique<Engine::Application>(config);
        _app->GetResources().RegisterLoader<Json>(
            [overrides = std::move(overrides)](std::string_view path) -> std::shared_ptr<Json> {
                if (auto it = overrides.find(std::string(path)); it != overrides.end())
                    return std::make_shared<Json>(it->second);
                auto document = Engine::Assets(BRIMHOLD_ASSETS_DIR).LoadJson(path);
                return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
            });
    }

    // A shipped asset document, for building an override from it.
    static Json Shipped(const std::string& resourcePath) {
        auto document = Engine::Assets(BRIMHOLD_ASSETS_DIR).LoadJson(resourcePath);
        if (!document) throw std::runtime_error("no shipped asset " + resourcePath);
        return *document;
    }

    // A table document keeping only the rows that pass the filter (keys and rows stay paired).
    static Json Filtered(const std::string& resourcePath, const std::function<bool(const Json& row)>& keep) {
        const Json table = Shipped(resourcePath);
        Json result = {{"keyList", Json::array()}, {"dataList", Json::array()}};
        for (std::size_t i = 0; i < table["dataList"].size(); ++i) {
            if (!keep(table["dataList"][i])) continue;
            result["keyList"].push_back(table["keyList"][i]);
            result["dataList"].push_back(table["dataList"][i]);
        }
        return result;
    }

    template <class TTable>
    static const TTable& Table() {
        const auto* table = Brimhold::SystemRegistry::Get<Brimhold::TableSystem>().GetTable<TTable>();
        if (!table) throw std::runtime_error("the table set has no such table");
        return *table;
    }

    std::filesystem::path SaveFile(const std::string& key) const {
        return _dataDir / "SaveData" / (key + ".json");
    }
    bool Exists(const std::string& key) const { return std::filesystem::exists(SaveFile(key)); }
    Json ReadJson(const std::string& key) const {
        std::ifstream in(SaveFile(key), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    // Seeds a save file; call before the first system starts.
    void WriteSave(const std::string& key, const Json& json) const { WriteSave(_dataDir, key, json); }
    static void WriteSave(const std::filesystem::path& dataDir, const std::string& key, const Json& json) {
        std::filesystem::create_directories(dataDir / "SaveData");
        std::ofstream(dataDir / "SaveData" / (key + ".json"), std::ios::binary) << json.dump(2);
    }

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine::Application> _app;
};

// A DungeonDTO file body.
inline Json DungeonSave(std::initializer_list<std::pair<int, int>> typeAndLevel) {
    Json entries = Json::array();
    for (const auto& [type, level] : typeAndLevel) entries.push_back({{"Type", type}, {"Level", level}});
    return {{"Entries", entries}};
}

} // namespace DungeonTests
