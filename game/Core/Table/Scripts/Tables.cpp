/*
 * Builds the table set from its JSON list and indexes it by class. Read creates the tables and
 * hands them their documents, then Load registers and loads them; GetTable finds nothing until
 * Load has run. _tableList owns the tables and keeps their order, while _tableSet only points into
 * it.
 */
#include "Core/Table/Scripts/Tables.hpp"
#include "Core/Table/Scripts/TableCatalog.hpp"
#include <algorithm>
#include <stdexcept>

namespace Brimhold {

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& problem) {
    throw std::runtime_error("[TableSystem] " + source + ": " + problem);
}

// The index counts from 0, so the third entry is reported as entry 2. Missing, non-text and empty
// values all fail alike.
std::string TextField(const nlohmann::ordered_json& entry, const char* name, const std::string& source,
                      std::size_t index) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(source, "tableList entry " + std::to_string(index) + " needs a text \"" + name + "\"");
    return it->get<std::string>();
}

// The type is resolved before the file is requested, so an unknown class fails without loading
// anything for that entry.
std::unique_ptr<Table<>> ReadEntry(const nlohmann::ordered_json& entry, const std::string& source,
                                   std::size_t index, const Tables::FileLoader& loadFile) {
    if (entry.is_null()) Fail(source, "tableList entry " + std::to_string(index) + " is empty");
    if (!entry.is_object()) Fail(source, "tableList entry " + std::to_string(index) + " must be an object");
    const std::string type = TextField(entry, "type", source, index);
    const std::string path = TextField(entry, "path", source, index);
    std::unique_ptr<Table<>> table = TableCatalog::Create(type);
    if (!table)
        Fail(source,
             "tableList entry " + std::to_string(index) + " names \"" + type + "\", which is no table class");
    std::shared_ptr<const nlohmann::ordered_json> file = loadFile(path);
    if (!file) Fail(source, "lists " + type + " at \"" + path + "\", but that file is missing");
    table->ReadAsset(*file, path);
    return table;
}

} // namespace

std::unique_ptr<Tables> Tables::Read(const nlohmann::ordered_json& asset, const std::string& source,
                                     const FileLoader& loadFile) {
    if (!asset.is_object()) Fail(source, "the table set must be a JSON object with a \"tableList\"");
    auto list = asset.find("tableList");
    if (list == asset.end() || !list->is_array()) Fail(source, "\"tableList\" must be a list");
    auto tables = std::make_unique<Tables>();
    for (std::size_t i = 0; i < list->size(); ++i)
        tables->_tableList.push_back(ReadEntry((*list)[i], source, i, loadFile));
    return tables;
}

void Tables::Load() {
    // Without this, a second Load would find each class already registered and report a duplicate.
    _tableSet.clear();
    for (const auto& table : _tableList) {
        if (!table) continue;
        // Takes the object's real class rather than Table<>. GetTable looks up typeid(T) and casts
        // without a check, which holds only because this key is exact.
        const std::type_index type(typeid(*table));
        if (!_tableSet.emplace(type, table.get()).second)
            throw std::runtime_error(
                "[Tables.Load] 같은 클래스의 테이블이 두 번 들어 있습니다. Table Type: " +
                std::string(table->TypeName()));
        table->Load();
    }
}

// The replacement goes to the end of the load order, wherever the old table stood. _tableSet is
// not updated here, so Load must run before GetTable is used again.
void Tables::AddTable(std::type_index tableType, std::unique_ptr<Table<>> table) {
    std::erase_if(_tableList, [&](const std::unique_ptr<Table<>>& entry) {
        return !entry || std::type_index(typeid(*entry)) == tableType;
    });
    _tableList.push_back(std::move(table));
}

} // namespace Brimhold
