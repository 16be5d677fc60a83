// Advancing and posing N character skeletons one battle step (1/60 s): every one walks on track 0 and
// attacks on track 1 about once a second (the attack clip, then an empty animation queued), as the battle
// views do. Reports heap allocations per step once warm (the target is 0).
#include "anim/RigLibrary.hpp"
#include "anim/Skeleton.hpp"
#include "support/CountingNew.hpp"
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

const char* const kRigs[] = {"Rigs/Enemy/SootSprite", "Rigs/Enemy/RustBeetle", "Rigs/Enemy/CinderBat",
                             "Rigs/Unit/SparkTinker", "Rigs/Hero"};

void BM_SkeletonStep(benchmark::State& state) {
    Engine::RigLibrary library(BRIMHOLD_ASSETS_DIR);
    std::vector<std::unique_ptr<Engine::Skeleton>> skeletons;
    std::vector<float> nextAttack;
    int fires = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto rig = library.Load(kRigs[i % std::size(kRigs)]);
        if (!rig) {
            state.SkipWithError("shipped rig missing");
            return;
        }
        auto& s = *skeletons.emplace_back(std::make_unique<Engine::Skeleton>(rig));
        s.OnEvent = [&fires](int, const Engine::RigEvent& e) { fires += e.Name == "fire"; };
        s.SetAnimation(0, "move", true);
        nextAttack.push_back(0.01f * static_cast<float>(i % 97));
    }
    constexpr float dt = 1.0f / 60.0f;
    float time = 0;
    auto step = [&] {
        time += dt;
        for (std::size_t i = 0; i < skeletons.size(); ++i) {
            if (time >= nextAttack[i]) {
                skeletons[i]->SetAnimation(1, "attack", false);
                skeletons[i]->AddEmptyAnimation(1, 0, 0);
                nextAttack[i] += 1.0f;
            }
            skeletons[i]->Update(dt);
        }
    };
    for (int warm = 0; warm < 240; ++warm) step();
    const long before = BenchSupport::Allocations();
    long steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(BenchSupport::Allocations() - before) / steps;
    state.counters["fires"] = fires;
    state.SetItemsProcessed(steps * state.range(0));
}

} // namespace

BENCHMARK(BM_SkeletonStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
