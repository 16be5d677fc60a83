// One battle step with N enemies (immortal and harmless: the hero's and the units' attacks and the
// enemies' walk, attacks, queries and projectiles all run, nothing dies), the hero with its basic
// attack and four units; the same step with the window's views attached; beside it the raw physics work of the same bodies and queries, and a whole
// stage run headless in game seconds per wall second.
//   build/bench/battle_step --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/IBattleLoop.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "app/Application.hpp"
#include "physics/PhysicsWorld.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "support/BattleBench.hpp"
#include "support/CountingNew.hpp"
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

using namespace Brimhold;
using Enums::EStatType;

namespace {

constexpr float Step = 1.0f / 60.0f;

// The stage's spawn points, so enemies enter as on the stage.
struct BenchLoop : BenchSupport::ImmortalEnemiesLoop {
    BenchLoop() : ImmortalEnemiesLoop(SystemRegistry::Get<ConfigSystem>().Get<SpawnPointConfig>("Stage")) {}
};

Engine::Application& App() {
    static std::unique_ptr<Engine::Application> app = [] {
        auto made = BenchSupport::MakeBenchApp("battle");
        // Four owned units in unlocked slots.
        auto& units = SystemRegistry::Get<UnitSystem>();
        auto& loadout = SystemRegistry::Get<LoadoutSystem>();
        auto& unlocks = SystemRegistry::Get<UnlockSystem>();
        const int ids[] = {3000, 3100, 3200, 3300};
        const Enums::EUnlockType slots[] = {
            Enums::EUnlockType::UnitSlot1Open, Enums::EUnlockType::UnitSlot2Open,
            Enums::EUnlockType::UnitSlot3Open, Enums::EUnlockType::UnitSlot4Open};
        for (int k = 0; k < 4; ++k) {
            units.Add(ids[k]);
            unlocks.Unlock(slots[k]);
            loadout.EquipUnit(k, ids[k]);
        }
        return made;
    }();
    return *app;
}

// Enemies on a ring around the hero, as a dense late wave stands.
void SpawnRing(BattleController& ctx, int n) {
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        const float r = 1.5f + 4.0f * static_cast<float>(i % 7) / 7.0f;
        ctx.SpawnEnemy(5001 + i % 6, {std::cos(a) * r, -1.2f + std::sin(a) * r});
    }
}

void Report(benchmark::State& state, std::vector<double>& ms, long long allocations, long long steps) {
    BenchSupport::ReportSteps(state, ms, allocations, steps);
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_BattleStep(benchmark::State& state) {
    App();
    const int n = static_cast<int>(state.range(0));
    BenchLoop loop;
    auto ctx = std::make_unique<BattleController>();
    ctx->Bind(loop, false);
    SpawnRing(*ctx, n);
    for (int i = 0; i < 600; ++i) ctx->Frame(Step, Step); // warm: the crowd settles, pools fill
    std::vector<double> ms;
    ms.reserve(1 << 20);
    long long steps = 0;
    BenchSupport::TraceAllocations();
    const long long before = BenchSupport::Allocations();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ctx->Frame(Step, Step);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++steps;
    }
    const long long allocations = BenchSupport::Allocations() - before;
    BenchSupport::StopTracing();
    Report(state, ms, allocations, steps);
    state.counters["projectiles"] = static_cast<double>(ctx->Projectiles().Active().size());
    ctx.reset();
}
BENCHMARK(BM_BattleStep)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same step with the window's views attached: every character view, hp bar, hit text, shot
// sprite and effect follows the fight (their drawing is measured by bench/frame's render frame).
void BM_BattleStepWithViews(benchmark::State& state) {
    App();
    const int n = static_cast<int>(state.range(0));
    BenchLoop loop;
    Engine::Node root("Battle");
    auto& views = root.AddComponent<BattleViewPresenter>();
    auto& ctx = root.AddComponent<BattleController>(&views);
    ctx.Bind(loop, false);
    SpawnRing(ctx, n);
    for (int i = 0; i < 600; ++i) ctx.Frame(Step, Step);
    std::vector<double> ms;
    ms.reserve(1 << 20); // the timing list must not allocate inside the measured loop
    long long steps = 0;
    BenchSupport::TraceAllocations();
    const long long before = BenchSupport::Allocations();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ctx.Frame(Step, Step);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++steps;
    }
    const long long allocations = BenchSupport::Allocations() - before;
    BenchSupport::StopTracing();
    Report(state, ms, allocations, steps);
    state.counters["views"] = static_cast<double>(views.LiveCharacters());
    state.counters["texts"] = static_cast<double>(views.LiveTexts());
    root.Destroy();
}
BENCHMARK(BM_BattleStepWithViews)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The physics part of the same step: the same circles stepped once, one overlap query per
// attacker at its range, and one segment query per flying projectile.
void BM_RawPhysics(benchmark::State& state) {
    App();
    const int n = static_cast<int>(state.range(0));
    BenchLoop loop;
    auto ctx = std::make_unique<BattleController>();
    ctx->Bind(loop, false);
    SpawnRing(*ctx, n);
    for (int i = 0; i < 600; ++i) ctx->Frame(Step, Step);
    // Copy the settled field into a bare world.
    Engine::PhysicsWorld world(Step);
    std::vector<Engine::Vec2> attackers;
    world.CreateCircle(ctx->Hero()->Position(), 0.2f, 1, 1);
    for (auto* unit : ctx->Minions()) world.CreateCircle(unit->Position(), 0.2f, 4, 2);
    for (auto* e : ctx->Enemies()) {
        world.CreateCircle(e->Position(), 0.2f, 2, 3);
        attackers.push_back(e->Position());
    }
    const std::size_t shots = ctx->Projectiles().Active().size();
    ctx.reset();
    std::vector<int> found;
    found.reserve(attackers.size() + 8);
    std::vector<double> ms;
    ms.reserve(1 << 20); // the harness's own lists must not count as the step's
    long long steps = 0;
    Engine::RayHit hit;
    const long long before = BenchSupport::Allocations();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(Step);
        for (int i = 0; i < 5; ++i) {
            found.clear();
            world.OverlapCircle({0, -1.2f}, 11.0f, 0xFFFF, found);
        }
        for (const auto& p : attackers) {
            found.clear();
            world.OverlapCircle(p, 0.75f, 0xFFFF, found);
        }
        for (std::size_t i = 0; i < shots; ++i) world.RayCastClosest({0, -1.2f}, {0.1f, -1.0f}, 2, hit);
        benchmark::DoNotOptimize(found.data());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++steps;
    }
    Report(state, ms, BenchSupport::Allocations() - before, steps);
}
BENCHMARK(BM_RawPhysics)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The real stage loop from its saved wave, played at 60 frames per game second with the HUD's
// hand-back done at once: game seconds per wall second.
void BM_StageRun(benchmark::State& state) {
    App();
    auto& stage = SystemRegistry::Get<StageSystem>();
    bool ended = false, cleared = false;
    stage.OnWaveEnded.Subscribe([&](int, bool ok) {
        ended = true;
        cleared = ok;
    });
    auto ctx = std::make_unique<BattleController>();
    ctx->Bind(stage, true);
    double game = 0.0, wall = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 60; ++i) {
            ctx->Frame(Step, Step);
            if (ended) {
                ended = false;
                if (cleared)
                    stage.ProceedAfterClear();
                else
                    stage.RetreatWave();
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += 60.0;
    }
    state.counters["game_s_per_wall_s"] = game / wall;
    ctx.reset();
}
BENCHMARK(BM_StageRun)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
