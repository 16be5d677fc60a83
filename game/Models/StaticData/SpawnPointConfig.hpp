/*
 * Holds the positions and limits used to place the hero, units and enemies, filled once by Parse
 * and then only read. The list and boundary getters return references into the config, so a caller
 * must keep it alive while using them.
 */
#pragma once
#include "Models/StaticData/BoundaryRect.hpp"
#include "Models/StaticData/ConfigBase.hpp"
#include "core/Vec2.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace Brimhold {

// Where one battle loop places the hero, the units and the enemies (one asset per loop:
// "SpawnPointConfig_Stage", "_DungeonSkill", "_DungeonUnit").
class SpawnPointConfig : public ConfigBase {
public:
    // Used in error text by Parse, which does not add the suffix that tells the loops' assets
    // apart.
    static constexpr std::string_view ClassName = "SpawnPointConfig";

    SpawnPointConfig() = default;
    static std::shared_ptr<SpawnPointConfig> Parse(const nlohmann::ordered_json& document);

    Engine::Vec2 HeroSpawnPoint() const { return _heroSpawnPoint; }
    bool CanSpawnUnit() const { return _canSpawnUnit; }
    const std::vector<Engine::Vec2>& UnitSpawnPoints() const { return _unitSpawnPoints; }
    Engine::Vec2 EnemySpawnPoint() const { return _enemySpawnPoint; }
    float EnemySpawnRadius() const { return _enemySpawnRadius; }
    const BoundaryRect& EnemySpawnBoundary() const { return _enemySpawnBoundary; }

    std::vector<std::string> Problems() const override;

private:
    Engine::Vec2 _heroSpawnPoint{};
    bool _canSpawnUnit = false;
    std::vector<Engine::Vec2> _unitSpawnPoints;
    Engine::Vec2 _enemySpawnPoint{};
    // Without a document value the radius is 3, while the points and the boundary have no such
    // preset.
    float _enemySpawnRadius = 3.0f;
    BoundaryRect _enemySpawnBoundary{};
};

} // namespace Brimhold
