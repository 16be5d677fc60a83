#pragma once
#include "InGame/Battle/DungeonLoopBase.hpp"
#include "InGame/Battle/RhombusPathMoveStrategy.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "core/Event.hpp"
#include <memory>

namespace Brimhold {

class DungeonSkillConfig;
class Dungeon_SkillData;

// The skill-stone dungeon: enemies appear one per spawn interval at the first corner of a path
// and walk it; each that reaches the end costs a life. Cleared at the row's kill count, or when
// every enemy has come and gone with lives left; failed at no lives, the hero's death or leaving.
class DungeonSkillLoop : public DungeonLoopBase {
public:
    // Prepares a run of the level row id; a missing row or config throws.
    void Init(int id);

    IEnemyMoveStrategy& MoveStrategy() override;
    const SpawnPointConfig* SpawnPoints() const override { return _spawnPoints.get(); }
    const StatModifier& Multiplier() const override { return *_multiplier; }
    std::shared_ptr<Engine::AudioClip> Bgm() const override;
    void Tick(float dt) override;
    void NotifyEnemySpawned() override { ++_alive; }
    void NotifyEnemyKilled(EnemyEntity& e) override;

    int Life() const { return _life; }
    int Kills() const { return _kills; }
    int SpawnedCount() const { return _spawnedCount; }

    Engine::Event<int> OnLifeChanged;
    Engine::Event<int> OnKillsChanged;

private:
    void SpawnNext(float dt);
    void OnEnemyReachedEnd(EnemyEntity& e);
    float GetMultiplier(Enums::EStatType stat) const;
    const DungeonSkillConfig& Config() const;
    const Dungeon_SkillData& Data() const;

    std::shared_ptr<const DungeonSkillConfig> _config;
    const Dungeon_SkillData* _data = nullptr;
    std::unique_ptr<RhombusPathMoveStrategy> _moveStrategy;
    std::shared_ptr<const SpawnPointConfig> _spawnPoints;
    std::shared_ptr<StatModifier> _multiplier = std::make_shared<StatModifier>();
    int _life = 0;
    int _kills = 0;
    int _spawnedCount = 0;
    int _alive = 0;
    float _spawnTimer = 0.0f;
    bool _started = false;
};

} // namespace Brimhold
