/*
 * Binds a dungeon type and level to the config that describes them and to the key of that level's
 * rows. The constructor loads the config first, then derives the key and copies both sprite paths
 * from it, so a built object has a config and a key in range.
 */
#include "Models/RuntimeData/RuntimeDungeonData.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include <limits>
#include <stdexcept>

namespace Brimhold {

using Enums::EDungeonType;

namespace {

int LevelKey(const DungeonConfig& config, int level) {
    // Added in 64 bits so the range check sees the true sum: Id 2147483647 with level 1 gives
    // 2147483648 and throws instead of wrapping.
    const long long key = static_cast<long long>(config.Id()) + level;
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max())
        throw std::runtime_error("RuntimeDungeonData: the level key " + std::to_string(key) +
                                 " is outside the 32-bit range");
    return static_cast<int>(key);
}

} // namespace

std::shared_ptr<const DungeonConfig> RuntimeDungeonData::LoadConfig(EDungeonType type) {
    auto& configs = SystemRegistry::Get<ConfigSystem>();
    std::shared_ptr<const DungeonConfig> config;
    switch (type) {
    case EDungeonType::SkillDungeon: config = configs.Get<DungeonSkillConfig>(); break;
    case EDungeonType::UnitDungeon: config = configs.Get<DungeonUnitConfig>(); break;
    default:
        throw std::invalid_argument("RuntimeDungeonData: unknown dungeon type " +
                                    std::to_string(static_cast<int>(type)));
    }
    if (!config)
        throw std::runtime_error("RuntimeDungeonData: the config of " + std::string(Enums::ToString(type)) +
                                 " is missing");
    return config;
}

// Members initialise in the header's declaration order, so _config must stay declared above _id
// and the sprite paths, which dereference it.
RuntimeDungeonData::RuntimeDungeonData(EDungeonType type, int level)
    : _type(type), _level(level), _config(LoadConfig(type)), _id(LevelKey(*_config, level)),
      _thumnailSprite(_config->ThumnailSprite()), _difficultySprite(_config->DifficultySprite()) {}

} // namespace Brimhold
