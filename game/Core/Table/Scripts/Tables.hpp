#pragma once
#include "Core/Table/Scripts/Table.hpp"
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Brimhold {

// The table set: every table of the game, in load order, handed out by class.
//
// Asset format ("TableDatas/Tables"): { "tableList": [ { "type": "StageTable", "path": "TableDatas/StageTable" }, ... ]
// } where "type" is the table class and "path" the resource path of its file.
class Tables {
public:
    // Gives the JSON document at a resource path, or nullptr when there is none.
    using FileLoader =
        std::function<std::shared_ptr<const nlohmann::ordered_json>(const std::string& resourcePath)>;

    // Builds the set that the asset lists, reading every table file through loadFile. A malformed
    // set, an unknown table class, a missing or malformed table file throws std::runtime_error
    // naming the file and the problem. Nothing is loaded yet (see Load).
    static std::unique_ptr<Tables> Read(const nlohmann::ordered_json& asset, const std::string& source,
                                        const FileLoader& loadFile);

    // Registers every table under its class and loads it, in list order. A second table of one
    // class throws, and the tables behind it stay unloaded.
    void Load();

    // The table stored under exactly class T, or nullptr.
    template <class T>
    const T* GetTable() const {
        auto it = _tableSet.find(std::type_index(typeid(T)));
        return it == _tableSet.end() ? nullptr : static_cast<const T*>(it->second);
    }

    // Asset building: drops every empty entry and every table of exactly tableType, then appends table.
    void AddTable(std::type_index tableType, std::unique_ptr<Table<>> table);

    const std::vector<std::unique_ptr<Table<>>>& TableList() const { return _tableList; }

private:
    std::vector<std::unique_ptr<Table<>>> _tableList;
    std::unordered_map<std::type_index, const Table<>*> _tableSet;
};

} // namespace Brimhold
