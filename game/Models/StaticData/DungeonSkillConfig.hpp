/*
 * Adds lives, spawn pacing and a walking path to the shared dungeon settings. Parse fills the
 * fields and the getters only read them; Problems must be called separately, as Parse does not
 * call it.
 */
#pragma once
#include "Models/StaticData/DungeonConfig.hpp"
#include "core/Vec2.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace Brimhold {

// The skill dungeon: lives, enemy pacing and the path the enemies walk.
class DungeonSkillConfig : public DungeonConfig {
public:
    static constexpr std::string_view ClassName = "DungeonSkillConfig";

    DungeonSkillConfig() = default;
    static std::shared_ptr<DungeonSkillConfig> Parse(const nlohmann::ordered_json& document);

    int StartLife() const { return _startLife; }
    float SpawnInterval() const { return _spawnInterval; }
    const std::vector<Engine::Vec2>& PathCorners() const { return _pathCorners; }
    float MoveSpeedMultiplier() const { return _moveSpeedMultiplier; }

    std::vector<std::string> Problems() const override;

private:
    int _startLife = 3;
    float _spawnInterval = 0.8f;
    // Empty by default, which Problems reports, so a usable document has to list at least one
    // point.
    std::vector<Engine::Vec2> _pathCorners;
    float _moveSpeedMultiplier = 0.8f;
};

} // namespace Brimhold
