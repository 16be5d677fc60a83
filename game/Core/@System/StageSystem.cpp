/*
 * Runs the stage loop as a state machine over the stage, wave and phase tables. Init repairs the
 * saved level and starts a wave; after that Tick drives spawning, phase changes and the wave's
 * end. EndWave sets a waiting flag, and ticks do nothing until ProceedAfterClear or RetreatWave
 * clears it and starts a wave. Enemies are only requested here, by event: the living are counted
 * through NotifyEnemySpawned and NotifyEnemyKilled, so whoever answers a request has to report
 * back.
 */
#include "Core/@System/StageSystem.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/PhaseData.hpp"
#include "Core/Table/Data/StageData.hpp"
#include "Core/Table/Data/WaveData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/PhaseTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "Core/Table/Tables/WaveTable.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "app/Time.hpp"
#include "audio/AudioClip.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EStatType;

void StageSystem::Init() {
    auto& tables = SystemRegistry::Get<TableSystem>();
    _stageTable = tables.GetTable<StageTable>();
    _waveTable = tables.GetTable<WaveTable>();
    _phaseTable = tables.GetTable<PhaseTable>();
    _spawnPoints = SystemRegistry::Get<ConfigSystem>().Get<SpawnPointConfig>("Stage");
    EnemiesAlive = 0;
    // The modifier gets a callback rather than numbers, so each call reads the stage, wave and
    // phase current at that moment.
    _multiplier = std::make_shared<StatModifier>([this](EStatType stat) { return GetMultiplier(stat); });
    // Leaving a dungeon restarts the current wave from its first phase, whatever the event's
    // arguments say.
    SystemRegistry::Get<DungeonSystem>().OnDungeonExited.Subscribe([this](int, bool) { RetreatWave(); });
    // The repair comes first because StartWave picks its phases by the saved level and wave.
    RepairLevel();
    StartWave();
}

void StageSystem::RepairLevel() {
    // A wave without phases would clear at once and count stage clears without end: a saved
    // level that has no phase rows moves to the highest level that has some.
    if (!_phaseTable) return;
    int highest = 0;
    bool found = false;
    for (const auto& row : _phaseTable->DataList()) {
        if (!row) continue;
        highest = std::max(highest, row->Stage());
        found = found || row->Stage() == _data->Level;
    }
    // With phase rows for stages 1 to 20 and a saved level of 25, highest is 20 and the save moves
    // there. A highest of 0 means there is no stage to move to, so the record stays as it is.
    if (found || highest == 0) return;
    Engine::Log::Warning("[StageSystem] stage " + std::to_string(_data->Level) +
                         " has no phase rows; moved to stage " + std::to_string(highest));
    _data->Level = highest;
    _data->Wave = 1;
    _data->BossEncountered = false;
    MarkDirty(SavePriority::Deferred);
}

std::shared_ptr<Engine::AudioClip> StageSystem::Bgm() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>("Sounds/BGM/Stage");
}

const StageData* StageSystem::Stage() const {
    return _stageTable ? _stageTable->GetData(_data->Level) : nullptr;
}

const WaveData* StageSystem::WaveRow(int level, int wave) const {
    // The row id packs both numbers: level 3, wave 2 gives 30200.
    return _waveTable ? _waveTable->GetData(level * 10000 + wave * 100) : nullptr;
}

const WaveData* StageSystem::Wave() const { return WaveRow(_data->Level, _data->Wave); }

// A wave is the last when the next number has no row, so without a wave table every wave counts as
// the last.
bool StageSystem::IsLastWave() const { return WaveRow(_data->Level, _data->Wave + 1) == nullptr; }

const PhaseData* StageSystem::CurrentPhase() const {
    return _phaseIndex >= 0 && _phaseIndex < PhaseCount() ? _phases[static_cast<std::size_t>(_phaseIndex)]
                                                          : nullptr;
}

void StageSystem::Tick(float dt) {
    // Written as a negation so that NaN is turned away together with zero and negative times.
    if (!(dt > 0.0f)) return;
    if (dt <= MaxSubstep) {
        TickInternal(dt);
        return;
    }
    float remaining = dt;
    // A frame of 0.25 s runs as 0.1, 0.1 and about 0.05; the threshold drops a rounding remainder
    // instead of ticking on it.
    while (remaining > 1e-6f) {
        const float step = std::min(remaining, MaxSubstep);
        TickInternal(step);
        remaining -= step;
    }
}

void StageSystem::TickInternal(float dt) {
    // Tested on every substep, so when a wave ends early in a long frame the remaining steps do
    // nothing while the flag stays set.
    if (_isAwaitingClear || _isAwaitingFail) return;
    // Listeners run before the checks below, so a death they report during this step is acted on
    // in the same step.
    OnTick.Invoke(dt);
    if (_isHeroDied) {
        _isHeroDied = false;
        EndWave(false);
        return;
    }
    // Once the last enemy has been requested the call returns false, and the same step moves on to
    // the next phase without waiting for the living ones.
    if (RemainSpawnCount() > 0 && SpawnFromStreams(dt)) return;
    if (_phaseIndex < PhaseCount() - 1) {
        ++_phaseIndex;
        StartPhase();
        return;
    }
    // Survivors of earlier phases hold the wave open too, since StartPhase leaves EnemiesAlive
    // alone.
    if (EnemiesAlive != 0) return;
    EndWave(true);
}

// True while the phase still has enemies to request.
bool StageSystem::SpawnFromStreams(float dt) {
    const PhaseData* phase = CurrentPhase();
    if (phase && phase->EliteId() > 0 && !_eliteSpawned) {
        // The elite waits for no timer: it is requested on the phase's first spawning step, and
        // the flag keeps it to one per phase.
        _eliteSpawned = true;
        ++SpawnCount;
        OnEnemySpawnRequested.Invoke(phase->EliteId(), GetEnemySpawnPos());
    }
    for (std::size_t i = 0; i < _spawnStreams.size(); ++i) {
        // By index: a listener may not add streams, but the list is ours to keep stable.
        RuntimeSpawnData& stream = _spawnStreams[i];
        if (stream.Spawned >= stream.Count) continue;
        stream.Timer += dt;
        // One step may release several enemies: an interval of 0.03 with the timer at 0.1 requests
        // three, if that many are left, and about 0.01 carries over.
        while (stream.Interval <= stream.Timer && stream.Spawned < stream.Count) {
            ++stream.Spawned;
            ++SpawnCount;
            stream.Timer -= stream.Interval;
            OnEnemySpawnRequested.Invoke(stream.EnemyId, GetEnemySpawnPos());
        }
    }
    return RemainSpawnCount() > 0;
}

void StageSystem::StartWave() {
    _phases.clear();
    if (_phaseTable)
        for (const auto& row : _phaseTable->DataList())
            if (row && row->Stage() == _data->Level && row->Wave() == _data->Wave)
                _phases.push_back(row.get());
    // The rows are borrowed from the phase table and put in phase order; rows with equal phase
    // numbers keep their table order.
    std::stable_sort(_phases.begin(), _phases.end(),
                     [](const PhaseData* a, const PhaseData* b) { return a->Phase() < b->Phase(); });
    _phaseIndex = 0;
    // Both events come before StartPhase, so the streams and spawn counts are not yet those of the
    // new wave; OnPhaseStarted follows once they are.
    OnWaveStarted.Invoke();
    OnLoopStarted.Invoke();
    StartPhase();
}

void StageSystem::StartPhase() {
    _eliteSpawned = false;
    // SpawnCount and _totalToSpawn restart together because RemainSpawnCount is their difference.
    SpawnCount = 0;
    _spawnStreams.clear();
    _totalToSpawn = 0;
    if (const PhaseData* phase = CurrentPhase()) {
        const auto& ids = phase->EnemyIds();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            RuntimeSpawnData stream;
            stream.EnemyId = ids[i];
            // The id list decides how many streams there are; an id with no matching count gets a
            // stream that spawns nothing.
            stream.Count = i < phase->EnemyCounts().size() ? phase->EnemyCounts()[i] : 0;
            const float interval = i < phase->SpawnInterval().size() ? phase->SpawnInterval()[i] : 0.0f;
            // A zero, negative or missing interval becomes 0.001 s, which lets about a hundred
            // enemies out in one 0.1 s step.
            stream.Interval = interval > 0.0f ? interval : 0.001f;
            _spawnStreams.push_back(stream);
            _totalToSpawn += stream.Count;
        }
        if (phase->EliteId() > 0) _totalToSpawn += 1;
    }
    // Reaching the last phase opens SkipToBoss for later tries at this wave. RetreatWave keeps the
    // flag, while moving to another wave or stage clears it.
    if (IsLastPhase() && !_data->BossEncountered) {
        _data->BossEncountered = true;
        MarkDirty(SavePriority::Immediate);
    }
    OnPhaseStarted.Invoke();
}

void StageSystem::EndWave(bool success) {
    try {
        SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    } catch (const std::exception& error) {
        // A full disk must not stop the fight: the records stay dirty for the next flush.
        Engine::Log::Error(std::string("[StageSystem] saving at the wave's end failed: ") + error.what());
    }
    if (success)
        _isAwaitingClear = true;
    else
        _isAwaitingFail = true;
    // The wave number and the stage's end are settled before the events, because a listener may
    // move on to another wave. The waiting flag is already set by then, so ProceedAfterClear works
    // from inside a listener.
    const int wave = _data->Wave;
    const bool stageEnded = success && IsLastWave();
    OnWaveEnded.Invoke(wave, success);
    OnLoopEnded.Invoke(success);
    if (stageEnded) OnStageEnded.Invoke();
}

void StageSystem::NextStage() {
    // With no row for the next level the level stays, and its waves begin again at 1.
    if (_stageTable && _stageTable->GetData(_data->Level + 1)) _data->Level += 1;
    _data->Wave = 1;
    _data->BossEncountered = false;
    EnemiesAlive = 0;
    StartWave();
    OnStageStarted.Invoke();
    MarkDirty(SavePriority::Immediate);
}

void StageSystem::AdvanceWave() {
    _data->Wave += 1;
    _data->BossEncountered = false;
    MarkDirty(SavePriority::Immediate);
    StartWave();
}

void StageSystem::ProceedAfterClear() {
    // The flag is cleared below, so a second call for the same clear cannot skip a wave.
    if (!_isAwaitingClear) return;
    IsLoading = false;
    _isAwaitingClear = false;
    EnemiesAlive = 0;
    if (IsLastWave())
        NextStage();
    else
        AdvanceWave();
}

// Replays the same wave from its first phase: the saved level, wave and boss flag are untouched.
void StageSystem::RetreatWave() {
    _isAwaitingClear = false;
    _isAwaitingFail = false;
    EnemiesAlive = 0;
    IsLoading = false;
    StartWave();
}

void StageSystem::NotifyEnemyKilled(EnemyEntity& e) {
    OnEnemyKilled.Invoke(e);
    // Listeners above still see the dying enemy counted. The check keeps a kill reported after a
    // reset from taking the count below zero.
    if (EnemiesAlive > 0) --EnemiesAlive;
}

void StageSystem::SetSpeed(float v) {
    // With 0.0f as the first argument, NaN also comes out as 0.
    v = std::max(0.0f, v);
    const float scale = Engine::Time::TimeScale();
    // The tolerance grows with the values compared; its tiny floor lets 0 match 0 under the strict
    // comparison below.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(v), std::fabs(scale)), 8.0f * std::numeric_limits<float>::min());
    // The engine's scale can be changed elsewhere, so an equal _speed is not enough: with _speed 2
    // and a scale of 0, SetSpeed(2) applies the scale again.
    if (v == _speed && std::fabs(scale - v) < tolerance) return;
    _speed = v;
    Engine::Time::SetTimeScale(v);
    OnSpeedChanged.Invoke(_speed);
}

void StageSystem::SkipToBoss() {
    if (!CanSkipToBoss()) return;
    // Enemies already alive stay and still have to die before the wave can clear.
    _phaseIndex = PhaseCount() - 1;
    StartPhase();
    if (!_data->BossSkipUsed) {
        _data->BossSkipUsed = true;
        MarkDirty(SavePriority::Immediate);
    }
}

float StageSystem::GetMultiplier(EStatType stat) const {
    const PhaseData* phase = CurrentPhase();
    // A missing stage or wave row throws, naming the place, whereas a missing phase counts as 1.
    // Factors of 1.5 for the phase, 2 for the stage and 1.2 for the wave give 3.6.
    const auto need = [this](const auto* row, const char* what) -> const auto& {
        if (!row)
            throw std::runtime_error(std::string("[StageSystem] no ") + what + " row for stage " +
                                     std::to_string(_data->Level) + " wave " + std::to_string(_data->Wave));
        return *row;
    };
    switch (stat) {
    case EStatType::AttackDamage:
        return (phase ? phase->AtkMultiplier() : 1.0f) * need(Stage(), "stage").AtkMultiplier() *
               need(Wave(), "wave").AtkMultiplier();
    case EStatType::Health:
        return (phase ? phase->HpMultiplier() : 1.0f) * need(Stage(), "stage").HpMultiplier() *
               need(Wave(), "wave").HpMultiplier();
    // This stat is 0 whatever the tables hold; stats not listed here stay neutral at 1.
    case EStatType::KnockbackRegistance: return 0.0f;
    default: return 1.0f;
    }
}

Engine::Vec2 StageSystem::GetEnemySpawnPos() const {
    const float a = RandomUtil::GetValue(0.0f, 6.2831855f);
    if (!_spawnPoints) return {};
    const Engine::Vec2 c = _spawnPoints->EnemySpawnPoint();
    const float r = _spawnPoints->EnemySpawnRadius();
    // The point lies on the circle's rim, not inside it: centre (1, 2), radius 5 and angle 0 give
    // (6, 2) before the boundary is applied.
    return _spawnPoints->EnemySpawnBoundary().Clamp({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
}

} // namespace Brimhold
