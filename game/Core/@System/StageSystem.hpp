#pragma once
#include "Core/@System/PersistentSystem.hpp"
#include "InGame/Battle/IBattleLoop.hpp"
#include "InGame/Battle/RuntimeSpawnData.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include "Models/PersistantData/StageProgressDTO.hpp"
#include "core/Event.hpp"
#include <memory>
#include <vector>

namespace Brimhold {

class PhaseData;
class PhaseTable;
class StageData;
class StageTable;
class WaveData;
class WaveTable;

// The stage loop: a stage is a list of waves, a wave a list of phases, a phase a set of timed
// spawn streams led by an elite when it names one; the last phase is the boss phase. It cuts
// each frame into steps of at most 0.1 s, raises its tick for each (the battle world simulates
// inside it), spawns from the streams, advances phases and ends the wave on the hero's death
// (fail) or when everything has spawned and nothing is alive (clear). After a wave ends it
// raises no tick until the stage HUD hands back with ProceedAfterClear or RetreatWave.
class StageSystem : public PersistentSystem<StageProgressDTO>, public IBattleLoop {
public:
    static constexpr float MaxSubstep = 0.1f;

    void Init() override;

    // IBattleLoop.
    IEnemyMoveStrategy& MoveStrategy() override { return _moveStrategy; }
    const SpawnPointConfig* SpawnPoints() const override { return _spawnPoints.get(); }
    const StatModifier& Multiplier() const override { return *_multiplier; }
    std::shared_ptr<Engine::AudioClip> Bgm() const override;
    void Tick(float dt) override;
    void NotifyEnemySpawned() override { ++EnemiesAlive; }
    void NotifyEnemyKilled(EnemyEntity& e) override;
    void NotifyHeroDied() override { _isHeroDied = true; }

    void SetSpeed(float v);
    float Speed() const { return _speed; }
    void ProceedAfterClear();
    void RetreatWave();
    void SkipToBoss();
    void SetLoading(bool value) { IsLoading = value; }

    // Read-only views.
    const StageData* Stage() const;
    int Level() const { return _data->Level; }
    const WaveData* Wave() const;
    int WaveIndex() const { return _data->Wave; }
    bool IsLastWave() const;
    int PhaseIndex() const { return _phaseIndex; }
    int PhaseCount() const { return static_cast<int>(_phases.size()); }
    bool IsLastPhase() const { return _phaseIndex >= PhaseCount() - 1; }
    bool CanSkipToBoss() const { return _data->BossEncountered && !IsLastPhase(); }
    bool BossSkipUsed() const { return _data->BossSkipUsed; }
    bool BossEncountered() const { return _data->BossEncountered; }
    int RemainSpawnCount() const { return _totalToSpawn - SpawnCount; }
    const PhaseData* CurrentPhase() const;
    bool IsAwaitingClear() const { return _isAwaitingClear; }
    bool IsAwaitingFail() const { return _isAwaitingFail; }
    const std::vector<RuntimeSpawnData>& SpawnStreams() const { return _spawnStreams; }

    int EnemiesAlive = 0;
    bool IsLoading = false;
    int SpawnCount = 0;

    Engine::Event<float> OnSpeedChanged;
    Engine::Event<> OnStageStarted;
    Engine::Event<> OnStageEnded;
    Engine::Event<> OnWaveStarted;
    Engine::Event<int, bool> OnWaveEnded;
    Engine::Event<EnemyEntity&> OnEnemyKilled;
    Engine::Event<> OnPhaseStarted;

protected:
    StageProgressDTO CreateDefault() override { return StageProgressDTO{}; }

private:
    void TickInternal(float dt);
    bool SpawnFromStreams(float dt);
    void StartWave();
    void StartPhase();
    void EndWave(bool success);
    void NextStage();
    void AdvanceWave();
    void RestartWave();
    float GetMultiplier(Enums::EStatType stat) const;
    Engine::Vec2 GetEnemySpawnPos() const;
    void RepairLevel();
    const WaveData* WaveRow(int level, int wave) const;

    StraightMoveStrategy _moveStrategy;
    std::shared_ptr<const SpawnPointConfig> _spawnPoints;
    float _speed = 1.0f;
    const StageTable* _stageTable = nullptr;
    const WaveTable* _waveTable = nullptr;
    const PhaseTable* _phaseTable = nullptr;
    std::vector<const PhaseData*> _phases;
    int _phaseIndex = 0;
    std::shared_ptr<StatModifier> _multiplier;
    std::vector<RuntimeSpawnData> _spawnStreams;
    int _totalToSpawn = 0;
    bool _eliteSpawned = false;
    bool _isHeroDied = false;
    bool _isAwaitingFail = false;
    bool _isAwaitingClear = false;
};

} // namespace Brimhold
