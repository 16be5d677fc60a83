#pragma once
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Brimhold {

class EnemyEntity;
class IEnemyMoveStrategy;
class SpawnPointConfig;
class StatModifier;

// The contract between a battle rule set (the stage loop, the dungeon loops) and the battle
// world: the loop decides when and where enemies appear, how strong they are and when a run
// ends; the world simulates each tick and reports spawns, kills and the hero's death back.
class IBattleLoop {
public:
    virtual ~IBattleLoop() = default;

    // One simulation step; the battle world runs its whole tick inside it.
    Engine::Event<float> OnTick;
    // The battle world must create this enemy here.
    Engine::Event<int, Engine::Vec2> OnEnemySpawnRequested;
    // A run (a wave, or a dungeon run) starts: the world readies the hero.
    Engine::Event<> OnLoopStarted;
    // The run ended with a clear (true) or a failure (false).
    Engine::Event<bool> OnLoopEnded;

    virtual IEnemyMoveStrategy& MoveStrategy() = 0;
    // Null when the loop's config asset is missing.
    virtual const SpawnPointConfig* SpawnPoints() const = 0;
    // Per-stat factors for enemies created now, and the hero's range term.
    virtual const StatModifier& Multiplier() const = 0;
    virtual std::shared_ptr<Engine::AudioClip> Bgm() const = 0;

    // Advances the loop by a frame's scaled time.
    virtual void Tick(float dt) = 0;
    virtual void NotifyEnemySpawned() = 0;
    // An enemy died (not called for enemies that only left the field).
    virtual void NotifyEnemyKilled(EnemyEntity& e) = 0;
    virtual void NotifyHeroDied() = 0;
};

} // namespace Brimhold
