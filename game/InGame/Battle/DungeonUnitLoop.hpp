#pragma once
#include "InGame/Battle/DungeonLoopBase.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include <memory>

namespace Brimhold {

class DungeonUnitConfig;
class Dungeon_UnitData;

// The unit-stone dungeon: one strong enemy walks at the hero; its death clears the run, the
// hero's death or leaving fails it.
class DungeonUnitLoop : public DungeonLoopBase {
public:
    // Prepares a run of the level row id; a missing row or config throws.
    void Init(int id);

    IEnemyMoveStrategy& MoveStrategy() override { return _moveStrategy; }
    const SpawnPointConfig* SpawnPoints() const override { return _spawnPoints.get(); }
    const StatModifier& Multiplier() const override { return *_multiplier; }
    std::shared_ptr<Engine::AudioClip> Bgm() const override;
    void Tick(float dt) override;
    void NotifyEnemySpawned() override {}
    void NotifyEnemyKilled(EnemyEntity&) override { EndDungeon(true); }

private:
    float GetMultiplier(Enums::EStatType stat) const;

    std::shared_ptr<const DungeonUnitConfig> _config;
    const Dungeon_UnitData* _data = nullptr;
    StraightMoveStrategy _moveStrategy;
    std::shared_ptr<const SpawnPointConfig> _spawnPoints;
    std::shared_ptr<StatModifier> _multiplier = std::make_shared<StatModifier>();
    bool _started = false;
};

} // namespace Brimhold
