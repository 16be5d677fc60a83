/*
 * Builds the skill dungeon's config from JSON, shared dungeon members first, and reports the
 * values that would leave it unplayable.
 */
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/ConfigReader.hpp"

namespace Brimhold {

std::shared_ptr<DungeonSkillConfig> DungeonSkillConfig::Parse(const nlohmann::ordered_json& document) {
    auto config = std::make_shared<DungeonSkillConfig>();
    const ConfigReader reader(document, std::string(ClassName));
    config->ReadCommon(reader);
    config->_startLife = reader.Int("StartLife", config->_startLife);
    config->_spawnInterval = reader.Float("SpawnInterval", config->_spawnInterval);
    // A missing list comes back empty rather than throwing; Problems is what reports it.
    config->_pathCorners = reader.PointList("PathCorners");
    config->_moveSpeedMultiplier = reader.Float("MoveSpeedMultiplier", config->_moveSpeedMultiplier);
    return config;
}

std::vector<std::string> DungeonSkillConfig::Problems() const {
    // Starts from the base class's list, so the shared checks are kept and several problems can be
    // reported at once.
    auto problems = DungeonConfig::Problems();
    if (_pathCorners.empty()) problems.push_back("PathCorners is empty (the enemies need a path)");
    if (_startLife <= 0) problems.push_back("StartLife must be above 0");
    return problems;
}

} // namespace Brimhold
