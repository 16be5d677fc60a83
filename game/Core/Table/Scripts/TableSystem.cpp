/*
 * Loads the table set's document, builds and loads its tables, and releases the source documents
 * again. Init supplies a file loader backed by ResourceSystem, while LoadSet does the work with
 * whatever loader it is given. _tables is assigned only after LoadSet succeeds.
 */
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include <stdexcept>
#include <string>
#include <vector>

namespace Brimhold {

void TableSystem::Init() {
    auto& resources = SystemRegistry::Get<ResourceSystem>();
    std::shared_ptr<nlohmann::ordered_json> set = resources.Load<nlohmann::ordered_json>(TableSetPath);
    if (!set)
        throw std::runtime_error(std::string("[TableSystem] the table set \"") + TableSetPath +
                                 "\" is missing from the assets");
    // Starts with the set's own path, since that document is released along with the table files.
    std::vector<std::string> read{TableSetPath};
    // The rows are copied out of the documents, so the cache need not keep them (about 1 MB).
    auto release = [&] {
        for (const auto& path : read) resources.Release(path);
    };
    try {
        _tables = LoadSet(*set, TableSetPath, [&resources, &read](const std::string& path) {
            // Noted before the load, so a path whose load fails is released too.
            read.push_back(path);
            return std::shared_ptr<const nlohmann::ordered_json>(
                resources.Load<nlohmann::ordered_json>(path));
        });
    } catch (...) {
        release();
        throw;
    }
    release();
}

std::unique_ptr<Tables> TableSystem::LoadSet(const nlohmann::ordered_json& set, const std::string& source,
                                             const Tables::FileLoader& loadFile) {
    auto tables = Tables::Read(set, source, loadFile);
    tables->Load();
    // Gathered over all tables before throwing, so one run shows each failed table.
    std::string errors;
    for (const auto& table : tables->TableList())
        if (table && !table->LoadError().empty()) errors += '\n' + table->LoadError();
    if (!errors.empty()) throw std::runtime_error("[TableSystem] tables failed to load:" + errors);
    return tables;
}

} // namespace Brimhold
