/*
 * Runs a skill dungeon: enemies are requested one at a time and walk a path of corners, and one
 * that reaches the end costs a life. Init must come first, since Config and Data throw until it
 * has loaded the config and table row. Tick then drives the run, letting listeners step the fight
 * before it spawns, while kills and leaks arrive through their own methods. EndDungeon acts on the
 * first end only, whichever path reports it.
 */
#include "InGame/Battle/DungeonSkillLoop.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/Dungeon_SkillData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "audio/AudioClip.hpp"
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EStatType;

void DungeonSkillLoop::Init(int id) {
    _config = SystemRegistry::Get<ConfigSystem>().Get<DungeonSkillConfig>();
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<Dungeon_SkillTable>();
    _data = table ? table->GetData(id) : nullptr;
    // Both checks throw before BeginRun, so a failed Init never reopens a run that has ended.
    if (!_config) throw std::runtime_error("[DungeonSkillLoop] the skill dungeon config is missing");
    if (!_data) throw std::runtime_error("[DungeonSkillLoop] no skill dungeon row " + std::to_string(id));
    _spawnPoints = SystemRegistry::Get<ConfigSystem>().Get<SpawnPointConfig>("DungeonSkill");
    // The callback reads the row and config at each call and holds a bare this, so the shared
    // modifier must not be used once the loop is gone.
    _multiplier = std::make_shared<StatModifier>([this](EStatType stat) { return GetMultiplier(stat); });
    _moveStrategy.reset(); // a fresh path index per run
    _life = _config->StartLife();
    _spawnedCount = 0;
    _kills = 0;
    _alive = 0;
    _spawnTimer = 0.0f;
    _started = false;
    BeginRun();
}

const DungeonSkillConfig& DungeonSkillLoop::Config() const {
    if (!_config) throw std::runtime_error("[DungeonSkillLoop] no run prepared");
    return *_config;
}

const Dungeon_SkillData& DungeonSkillLoop::Data() const {
    if (!_data) throw std::runtime_error("[DungeonSkillLoop] no run prepared");
    return *_data;
}

IEnemyMoveStrategy& DungeonSkillLoop::MoveStrategy() {
    // Built on the first request, which must come after Init because Config throws with no run
    // prepared.
    if (!_moveStrategy)
        _moveStrategy = std::make_unique<RhombusPathMoveStrategy>(
            Config().PathCorners(), [this](EnemyEntity& e) { OnEnemyReachedEnd(e); });
    return *_moveStrategy;
}

std::shared_ptr<Engine::AudioClip> DungeonSkillLoop::Bgm() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>("Sounds/BGM/Dungeon_00");
}

float DungeonSkillLoop::GetMultiplier(EStatType stat) const {
    switch (stat) {
    case EStatType::Health: return Data().HpMultiplier();
    case EStatType::MoveSpeed: return Config().MoveSpeedMultiplier();
    case EStatType::KnockbackRegistance: return Config().KnockbackRegistanceAddend();
    default: return 1.0f;
    }
}

void DungeonSkillLoop::Tick(float dt) {
    if (IsEnded()) return;
    if (!_started) {
        _started = true;
        OnLoopStarted.Invoke();
    }
    OnTick.Invoke(dt);
    // The step may have ended the run (a leak, the hero's death): nothing more is asked for.
    if (IsEnded()) return;
    SpawnNext(dt);
    // Leaked enemies never count as kills, so a run whose enemies have all come and gone would
    // otherwise wait forever.
    if (!IsEnded() && _spawnedCount >= Data().EnemyCount() && _alive <= 0) EndDungeon(_life > 0);
}

void DungeonSkillLoop::SpawnNext(float dt) {
    if (_spawnedCount >= Data().EnemyCount()) return;
    _spawnTimer += dt;
    if (_spawnTimer < Config().SpawnInterval()) return;
    // Keeping the remainder holds the pace: with an interval of 1.0, a timer at 0.9 and a step of
    // 0.3 make 1.2, so one enemy is requested and 0.2 carries over. A long step still requests
    // just one; its surplus serves later ticks.
    _spawnTimer -= Config().SpawnInterval();
    ++_spawnedCount;
    const auto& corners = Config().PathCorners();
    OnEnemySpawnRequested.Invoke(Data().EnemyId(), corners.empty() ? Engine::Vec2{} : corners.front());
}

void DungeonSkillLoop::NotifyEnemyKilled(EnemyEntity& e) {
    // Comes before the ended check so that the strategy forgets the enemy even when the run is
    // already over.
    if (_moveStrategy) _moveStrategy->Forget(e);
    if (IsEnded()) return;
    --_alive;
    ++_kills;
    OnKillsChanged.Invoke(_kills);
    if (_kills >= Data().EnemyCount()) EndDungeon(true);
}

void DungeonSkillLoop::OnEnemyReachedEnd(EnemyEntity& e) {
    if (IsEnded()) return;
    e.Remove();
    --_alive;
    --_life;
    // Listeners hear the new life before the run ends: starting from 3, the third leak reports 0
    // and then fails the run.
    OnLifeChanged.Invoke(_life);
    if (_life <= 0) EndDungeon(false);
}

} // namespace Brimhold
