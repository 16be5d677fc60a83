/*
 * Runs a dungeon with a single enemy: Init looks up the level row and config, the first Tick
 * announces the start and requests the enemy, and ticks after that only pass the time on. Init
 * must come before Tick, because the row supplies the enemy id and part of the stat factors.
 */
#include "InGame/Battle/DungeonUnitLoop.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/Dungeon_UnitData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "audio/AudioClip.hpp"
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EStatType;

void DungeonUnitLoop::Init(int id) {
    _config = SystemRegistry::Get<ConfigSystem>().Get<DungeonUnitConfig>();
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<Dungeon_UnitTable>();
    // A missing table and a missing row both end as null here and share the throw below.
    _data = table ? table->GetData(id) : nullptr;
    if (!_config) throw std::runtime_error("[DungeonUnitLoop] the unit dungeon config is missing");
    if (!_data) throw std::runtime_error("[DungeonUnitLoop] no unit dungeon row " + std::to_string(id));
    _spawnPoints = SystemRegistry::Get<ConfigSystem>().Get<SpawnPointConfig>("DungeonUnit");
    // Cleared so that a loop prepared again requests its enemy again.
    _started = false;
    BeginRun();
    // The callback holds a plain pointer to this loop, so the shared modifier must not be
    // evaluated after the loop is gone.
    _multiplier = std::make_shared<StatModifier>([this](EStatType stat) { return GetMultiplier(stat); });
}

std::shared_ptr<Engine::AudioClip> DungeonUnitLoop::Bgm() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>("Sounds/BGM/Dungeon_01");
}

float DungeonUnitLoop::GetMultiplier(EStatType stat) const {
    if (!_data || !_config) throw std::runtime_error("[DungeonUnitLoop] no run prepared");
    switch (stat) {
    case EStatType::AttackDamage: return _data->AtkMultiplier();
    case EStatType::AttackRange: return _config->RangeMultifier();
    case EStatType::Health: return _data->HpMultiplier();
    case EStatType::KnockbackRegistance: return _config->KnockbackRegistanceAddend();
    // Stats without a factor of their own stay neutral.
    default: return 1.0f;
    }
}

void DungeonUnitLoop::Tick(float dt) {
    if (IsEnded()) return;
    if (!_started) {
        // Set before the events, so a handler that ticks the loop again cannot request a second
        // enemy.
        _started = true;
        OnLoopStarted.Invoke();
        if (!_data) throw std::runtime_error("[DungeonUnitLoop] no run prepared");
        OnEnemySpawnRequested.Invoke(_data->EnemyId(),
                                     _spawnPoints ? _spawnPoints->EnemySpawnPoint() : Engine::Vec2{});
    }
    OnTick.Invoke(dt);
}

} // namespace Brimhold
