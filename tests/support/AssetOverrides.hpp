#pragma once
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TestSupport {

using Json = nlohmann::ordered_json;

// The built asset folder with chosen documents replaced in memory, as a resource loader.
class AssetOverrides {
public:
    AssetOverrides() : _assets(BRIMHOLD_ASSETS_DIR) {}

    // Serves overrides first, then the shipped documents, to `resources`.
    void Install(Engine::Resources& resources) {
        resources.RegisterLoader<Json>([this](std::string_view path) -> std::shared_ptr<Json> {
            if (auto it = overrides.find(std::string(path)); it != overrides.end())
                return std::make_shared<Json>(it->second);
            auto document = _assets.LoadJson(path);
            return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
        });
    }

    // The shipped document, ignoring the overrides; throws when there is none.
    Json Shipped(const std::string& path) const {
        auto document = _assets.LoadJson(path);
        if (!document) throw std::runtime_error("no shipped asset " + path);
        return *document;
    }
    // The document as the game would load it (override or shipped).
    Json Get(const std::string& path) const {
        if (auto it = overrides.find(path); it != overrides.end()) return it->second;
        return Shipped(path);
    }
    // Edits one row (by key) of a table document, starting from what the game would load.
    void EditRow(const std::string& table, int key, const std::function<void(Json&)>& edit) {
        Json document = Get("TableDatas/" + table);
        const std::string k = std::to_string(key);
        for (std::size_t i = 0; i < document["keyList"].size(); ++i)
            if (document["keyList"][i] == k) edit(document["dataList"][i]);
        overrides["TableDatas/" + table] = document;
    }
    // Drops every row whose key passes the filter.
    void DropRows(const std::string& table, const std::function<bool(int)>& drop) {
        overrides["TableDatas/" + table] = Filtered("TableDatas/" + table, [&](const Json&, const Json& key) {
            return !drop(std::stoi(key.get<std::string>()));
        });
    }
    // A table document keeping only the rows that pass the filter (keys and rows stay paired).
    Json Filtered(const std::string& path,
                  const std::function<bool(const Json& row, const Json& key)>& keep) const {
        const Json table = Get(path);
        Json result = {{"keyList", Json::array()}, {"dataList", Json::array()}};
        for (std::size_t i = 0; i < table["dataList"].size(); ++i) {
            if (!keep(table["dataList"][i], table["keyList"][i])) continue;
            result["keyList"].push_back(table["keyList"][i]);
            result["dataList"].push_back(table["dataList"][i]);
        }
        return result;
    }

    std::map<std::string, Json> overrides;

private:
    Engine::Assets _assets;
};

// A table document from rows (each row's "Id" is its key).
inline Json TableOf(std::initializer_list<Json> rows) {
    Json table = {{"keyList", Json::array()}, {"dataList", Json::array()}};
    for (const Json& row : rows) {
        table["keyList"].push_back(std::to_string(row["Id"].get<int>()));
        table["dataList"].push_back(row);
    }
    return table;
}

} // namespace TestSupport
