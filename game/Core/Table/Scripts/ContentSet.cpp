/*
 * Turns an asset folder into loaded tables in two steps: reading gathers JSON documents by
 * resource path, and the constructor builds the tables from that map. Because the steps are
 * separate, a set can also be built from documents made in memory. Reading passes over absent
 * files and oddly shaped list entries, while the constructor throws when the table set itself is
 * missing.
 */
#include "Core/Table/Scripts/ContentSet.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "assets/Assets.hpp"

namespace Brimhold {

namespace {

void ReadInto(ContentSet::Documents& documents, const Engine::Assets& assets, const std::string& path) {
    if (auto document = assets.LoadJson(path)) documents[path] = std::move(*document);
}

} // namespace

ContentSet::Documents ContentSet::ReadDocuments(const std::filesystem::path& root) {
    Engine::Assets assets(root);
    Documents documents;
    ReadInto(documents, assets, TableSystem::TableSetPath);
    auto set = documents.find(TableSystem::TableSetPath);
    if (set != documents.end() && set->second.is_object() && set->second.contains("tableList") &&
        set->second["tableList"].is_array()) {
        // ReadInto adds to the map during this loop; std::map insertions keep the iterator to the
        // table set valid.
        for (const auto& entry : set->second["tableList"])
            if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
                ReadInto(documents, assets, entry["path"].get<std::string>());
    }
    for (std::string_view name : ConfigNames) ReadInto(documents, assets, "Config/" + std::string(name));
    return documents;
}

ContentSet::ContentSet(Documents documents, std::filesystem::path root)
    : _documents(std::move(documents)), _root(std::move(root)) {
    auto set = _documents.find(TableSystem::TableSetPath);
    if (set == _documents.end())
        throw std::runtime_error(std::string("[ContentSet] the table set \"") + TableSystem::TableSetPath +
                                 "\" is missing");
    // The documents outlive the tables, so the loader hands them out without copying.
    _tables = TableSystem::LoadSet(set->second, TableSystem::TableSetPath, [this](const std::string& path) {
        auto it = _documents.find(path);
        // The empty deleter makes the shared_ptr a plain view, so releasing it does not free a
        // document that the map owns; nullptr tells the loader that the path is absent.
        return it == _documents.end()
                   ? nullptr
                   : std::shared_ptr<const nlohmann::ordered_json>(&it->second, [](const auto*) {});
    });
}

const nlohmann::ordered_json* ContentSet::Config(std::string_view name) const {
    auto it = _documents.find("Config/" + std::string(name));
    return it == _documents.end() ? nullptr : &it->second;
}

} // namespace Brimhold
