#pragma once
#include "Core/Table/Scripts/Tables.hpp"
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brimhold {

// A whole data set as the content checker sees it: every table of the table set, loaded, and the
// config documents, all outside the running game (no registry, no resource cache).
class ContentSet {
public:
    // Resource path ("TableDatas/StageTable", "Config/HeroConfig") to its JSON document.
    using Documents = std::map<std::string, nlohmann::ordered_json>;

    // The configs the game needs, by asset name (the resource path is "Config/" + name).
    static constexpr std::array<std::string_view, 7> ConfigNames = {"HeroConfig",
                                                                    "CombatPowerConfig",
                                                                    "SpawnPointConfig_Stage",
                                                                    "SpawnPointConfig_DungeonSkill",
                                                                    "SpawnPointConfig_DungeonUnit",
                                                                    "DungeonSkillConfig",
                                                                    "DungeonUnitConfig"};

    // Reads the table set, every table file it lists and every config that exists under root.
    // A file that does not parse throws, naming it; a missing file is simply absent.
    static Documents ReadDocuments(const std::filesystem::path& root);

    // Builds and loads the tables; throws std::runtime_error when a table cannot be read or loaded.
    // root is the asset folder that resource paths are checked against (empty: none).
    explicit ContentSet(Documents documents, std::filesystem::path root = {});

    // The loaded table of class T; throws when the set has none.
    template <class T>
    const T& Get() const {
        const T* table = _tables->GetTable<T>();
        if (!table)
            throw std::runtime_error("[ContentSet] the table set has no " + std::string(T().TypeName()));
        return *table;
    }

    // The config document of that name, or nullptr when it is missing.
    const nlohmann::ordered_json* Config(std::string_view name) const;

    const Tables& GetTables() const { return *_tables; }
    const std::filesystem::path& Root() const { return _root; }

private:
    Documents _documents;
    std::unique_ptr<Tables> _tables;
    std::filesystem::path _root;
};

} // namespace Brimhold
