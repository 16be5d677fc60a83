// One battle step with the zone and beam load at its worst: N immortal enemies on a ring, a beam of
// length 12 at the thickness floor (240 circle queries) that strikes every step and reflects off the
// walls, five zone and beam skills recast every second and 1000 live projectiles kept in flight.
//   build/bench/zone_step --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/IBattleLoop.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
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

constexpr float Step = 1.0f / 64.0f;
constexpr int Projectiles = 1000;

using BenchLoop = BenchSupport::ImmortalEnemiesLoop;

Engine::Application& App() {
    static std::unique_ptr<Engine::Application> app = BenchSupport::MakeBenchApp("zones");
    return *app;
}

// Five slotted skills of the hero, recast at the nearest enemy once a second.
struct Casts {
    std::vector<std::shared_ptr<RuntimeEntitySkillData>> records;
    explicit Casts(std::initializer_list<int> ids) {
        for (int id : ids) {
            records.push_back(
                RuntimeEntitySkillData::Create(id, {[] { return 1.0f; }, nullptr, [] { return 20.0f; }}));
            records.back()->Behaviour = SkillFactory::Create(*records.back());
        }
    }
    void Fire(BattleController& ctx) {
        for (auto& r : records)
            if (r->Behaviour->HasTarget(ctx, *ctx.Hero())) r->Behaviour->Fire(ctx, *ctx.Hero());
    }
};

void TopUpProjectiles(BattleController& ctx, int& serial) {
    HeroEntity& hero = *ctx.Hero();
    while (ctx.Projectiles().Active().size() < Projectiles) {
        const float a = 0.61803398875f * 6.2831855f * static_cast<float>(serial++);
        ProjectileLaunch launch;
        launch.ProjectileId = 100;
        ctx.Projectiles().SpawnProjectileDirectional(hero, hero.Position(), {std::cos(a), std::sin(a)}, 0.0f,
                                                     false, std::move(launch));
    }
}

void BM_ZoneStep(benchmark::State& state) {
    App();
    const int n = static_cast<int>(state.range(0));
    BenchLoop loop;
    auto ctx = std::make_unique<BattleController>();
    ctx->Bind(loop, false);
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        const float r = 1.5f + 3.0f * static_cast<float>(i % 7) / 7.0f;
        ctx->SpawnEnemy(5001 + i % 6, {std::cos(a) * r, 1.5f + std::sin(a) * r});
    }
    Casts casts{213, 203, 204, 312, 339};
    // The worst beam: thickness below the floor, spinning, striking every step, four reflections.
    ctx->Zones().SpawnBeam(*ctx->Hero(), {0, 0}, 80.0f, 45.0f, 12.0f, 0.01f, 0.0f, 0.0f, 1e9f, Step, 4, false,
                           nullptr, {}, false);
    int serial = 0;
    auto frame = [&](int i) {
        if (i % 64 == 0) casts.Fire(*ctx);
        TopUpProjectiles(*ctx, serial);
        ctx->OnStageTick(Step);
    };
    for (int i = 0; i < 640; ++i) frame(i); // warm: pools and scratch sets fill
    std::vector<double> ms;
    ms.reserve(1 << 20); // the harness's own list must not count as the step's
    long long steps = 0;
    BenchSupport::TraceAllocations();
    const long long before = BenchSupport::Allocations();
    int i = 640;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(i++);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++steps;
    }
    const long long allocations = BenchSupport::Allocations() - before;
    BenchSupport::StopTracing();
    BenchSupport::ReportSteps(state, ms, allocations, steps);
    state.counters["zones"] = static_cast<double>(ctx->Zones().Zones().size());
    state.counters["beams"] = static_cast<double>(ctx->Zones().Beams().size());
    state.counters["projectiles"] = static_cast<double>(ctx->Projectiles().Active().size());
    ctx.reset();
}
BENCHMARK(BM_ZoneStep)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
