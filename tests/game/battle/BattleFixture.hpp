#pragma once
#include "Common/Enums/EEnemyType.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/IBattleLoop.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include "support/TempFolder.hpp"
#include <stdexcept>
#include "game/progress/ProgressWorld.hpp"
#include <map>
#include <memory>
#include <vector>

namespace BattleTests {

using ProgressTests::Json;
using ProgressTests::World;

inline const std::int64_t Start = ProgressTests::UtcTicks(2025, 6, 1, 10);

// A battle loop that only steps and counts: the world's part without the stage rules.
class FakeLoop : public Brimhold::IBattleLoop {
public:
    Brimhold::StraightMoveStrategy Straight;
    // As on the stage: every factor 1, and no knockback resistance added to the rows'.
    Brimhold::StatModifier Factors{[](Brimhold::Enums::EStatType s) {
        return s == Brimhold::Enums::EStatType::KnockbackRegistance ? 0.0f : 1.0f;
    }};
    int Spawned = 0;
    int HeroDeaths = 0;
    std::vector<Brimhold::Enums::EEnemyType> Killed;

    Brimhold::IEnemyMoveStrategy& MoveStrategy() override { return Straight; }
    const Brimhold::SpawnPointConfig* SpawnPoints() const override { return nullptr; }
    const Brimhold::StatModifier& Multiplier() const override { return Factors; }
    std::shared_ptr<Engine::AudioClip> Bgm() const override { return nullptr; }
    void Tick(float dt) override { OnTick.Invoke(dt); }
    void NotifyEnemySpawned() override { ++Spawned; }
    void NotifyEnemyKilled(Brimhold::EnemyEntity& e) override { Killed.push_back(e.Data().Data().Type()); }
    void NotifyHeroDied() override { ++HeroDeaths; }
};

// A battle world over the shipped tables, bound to a fake loop; the hero stands at the origin.
// Rig offsets are dropped so positions in the tests are exact.
class Battle {
public:
    explicit Battle(std::map<std::string, Json> overrides = {})
        : _world(SharedWorld(std::move(overrides))),
          Ctx(std::make_unique<Brimhold::BattleController>()) {
        Ctx->Bind(Loop, false);
        Plain(*Ctx->Hero());
    }
    ~Battle() { Ctx.reset(); }

    Brimhold::HeroEntity& Hero() { return *Ctx->Hero(); }
    Brimhold::EnemyEntity& Spawn(int id, Engine::Vec2 at) {
        Ctx->SpawnEnemy(id, at);
        Brimhold::EnemyEntity& e = *Ctx->Enemies().back();
        Plain(e);
        return e;
    }
    template <class T>
    static void Plain(T& entity) {
        entity.MuzzleProvider = nullptr;
        entity.HitPointProvider = nullptr;
        entity.BaseWindupTimeProvider = nullptr;
    }
    void Step(float dt, int count = 1) {
        for (int i = 0; i < count; ++i) Ctx->OnStageTick(dt);
    }
    World& GetWorld() { return _world; }

    FakeLoop Loop;

private:
    // The systems live for the process (one game per process), so every battle of one test runs
    // in the same game; each battle still gets a fresh controller, field and hero.
    static World& SharedWorld(std::map<std::string, Json> overrides) {
        static TestSupport::TempFolder data;
        static bool made = false;
        if (made && !overrides.empty())
            throw std::logic_error("BattleTests: asset overrides only apply to the first battle of a process");
        static World world(data.Path(), Start, std::move(overrides));
        made = true;
        return world;
    }

    World& _world;

public:
    std::unique_ptr<Brimhold::BattleController> Ctx;
};

// Enemy ids of the shipped tables by type.
constexpr int Normal = 5001; // 22 hit points, no knockback resistance
constexpr int Elite = 6001;
constexpr int Boss = 7001;

} // namespace BattleTests
