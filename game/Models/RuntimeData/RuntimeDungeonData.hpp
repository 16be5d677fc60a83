#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "Models/StaticData/DungeonConfig.hpp"
#include <memory>
#include <string>

namespace Brimhold {

// One level of a dungeon: its config and the key of the level's rows (config Id + level).
class RuntimeDungeonData {
public:
    // Throws when the dungeon's config is missing or the key leaves the 32-bit range.
    RuntimeDungeonData(Enums::EDungeonType type, int level);

    Enums::EDungeonType Type() const { return _type; }
    int Level() const { return _level; }
    const std::shared_ptr<const DungeonConfig>& Config() const { return _config; }
    int Id() const { return _id; }
    // Resource paths copied from the config.
    const std::string& ThumnailSprite() const { return _thumnailSprite; }
    const std::string& DifficultySprite() const { return _difficultySprite; }

private:
    static std::shared_ptr<const DungeonConfig> LoadConfig(Enums::EDungeonType type);

    Enums::EDungeonType _type;
    int _level;
    std::shared_ptr<const DungeonConfig> _config;
    int _id;
    std::string _thumnailSprite;
    std::string _difficultySprite;
};

} // namespace Brimhold
