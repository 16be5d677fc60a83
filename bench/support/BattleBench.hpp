/*
 * Prepares headless battles for benchmarks and turns their step times into counters. A benchmark
 * builds the application with MakeBenchApp, binds an ImmortalEnemiesLoop to its battle so the
 * enemy count holds steady, times its own steps, then hands the samples to ReportSteps.
 */
#pragma once
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "InGame/Battle/IBattleLoop.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace BenchSupport {

// A battle loop whose enemies cannot die and deal no damage; everything else runs as on the stage.
class ImmortalEnemiesLoop : public Brimhold::IBattleLoop {
public:
    explicit ImmortalEnemiesLoop(std::shared_ptr<const Brimhold::SpawnPointConfig> points = nullptr)
        : _points(std::move(points)) {}

    Brimhold::IEnemyMoveStrategy& MoveStrategy() override { return _straight; }
    const Brimhold::SpawnPointConfig* SpawnPoints() const override { return _points.get(); }
    const Brimhold::StatModifier& Multiplier() const override { return _factors; }
    std::shared_ptr<Engine::AudioClip> Bgm() const override { return nullptr; }
    // Keeps no stage clock; the step just goes on to the OnTick subscribers.
    void Tick(float dt) override { OnTick.Invoke(dt); }
    void NotifyEnemySpawned() override {}
    void NotifyEnemyKilled(Brimhold::EnemyEntity&) override {}
    void NotifyHeroDied() override {}

private:
    Brimhold::StraightMoveStrategy _straight;
    Brimhold::StatModifier _factors{[](Brimhold::Enums::EStatType s) {
        using Brimhold::Enums::EStatType;
        if (s == EStatType::Health) return 1e9f;
        // A zero factor cancels the stat whatever its base: 20 * 0 = 0.
        if (s == EStatType::AttackDamage || s == EStatType::KnockbackRegistance) return 0.0f;
        return 1.0f;
    }};
    std::shared_ptr<const Brimhold::SpawnPointConfig> _points;
};

// The headless game over the built assets and a data folder of its own, seeded, with a quiet log.
inline std::unique_ptr<Engine::Application> MakeBenchApp(const std::string& name) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("brimhold-bench-" + name + "-" + std::to_string(::getpid()));
    // Process ids get reused, so a folder left by an earlier run could bring old saves into this
    // one.
    std::filesystem::remove_all(data);
    Brimhold::SaveLoadSystem::SetDataRoot(data);
    Engine::Log::SetStderr(false);
    Engine::ApplicationConfig config;
    config.headless = true;
    config.assetsRoot = BRIMHOLD_ASSETS_DIR;
    config.dataDir = data;
    auto app = std::make_unique<Engine::Application>(config);
    // Seeded after construction, so random draws made while building the application cannot shift
    // the benchmark's sequence.
    Brimhold::RandomUtil::SetSeed(1);
    return app;
}

// Median and p99 of the step times and heap allocations per step.
inline void ReportSteps(benchmark::State& state, std::vector<double>& ms, long long allocations,
                        long long steps) {
    // Sorts the caller's list in place, losing the step order; it must hold at least one time.
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // 200 times give index 198, the second largest; a single time gives index 0.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    // At least 1 as divisor, so zero steps do not divide by zero.
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1LL, steps));
}

} // namespace BenchSupport
