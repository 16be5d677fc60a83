/*
 * Builds the spawn layout of a battle loop from JSON and reports negative sizes.
 */
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "Models/StaticData/ConfigReader.hpp"

namespace Brimhold {

std::shared_ptr<SpawnPointConfig> SpawnPointConfig::Parse(const nlohmann::ordered_json& document) {
    auto config = std::make_shared<SpawnPointConfig>();
    const ConfigReader reader(document, std::string(ClassName));
    config->_heroSpawnPoint = reader.Point("HeroSpawnPoint", config->_heroSpawnPoint);
    config->_canSpawnUnit = reader.Bool("CanSpawnUnit", config->_canSpawnUnit);
    // The list has no fallback: a missing member gives no unit points.
    config->_unitSpawnPoints = reader.PointList("UnitSpawnPoints");
    config->_enemySpawnPoint = reader.Point("EnemySpawnPoint", config->_enemySpawnPoint);
    config->_enemySpawnRadius = reader.Float("EnemySpawnRadius", config->_enemySpawnRadius);
    // The default rectangle is all zeros, so {"width": 10} alone gives a boundary 10 wide and 0
    // high at the origin.
    config->_enemySpawnBoundary = reader.Rect("EnemySpawnBoundary", config->_enemySpawnBoundary);
    return config;
}

std::vector<std::string> SpawnPointConfig::Problems() const {
    std::vector<std::string> problems;
    // A radius of 0 passes, as does a boundary of zero size.
    if (_enemySpawnRadius < 0.0f) problems.push_back("EnemySpawnRadius must not be negative");
    if (_enemySpawnBoundary.Width < 0.0f || _enemySpawnBoundary.Height < 0.0f)
        problems.push_back("EnemySpawnBoundary must not have a negative size");
    return problems;
}

} // namespace Brimhold
