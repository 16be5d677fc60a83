// One idle frame of the running game, headless: input, clocks, fixed steps, the scene walk, tasks
// and tweens (no drawing: headless renders only for screenshots; BM_RenderInGameFrame measures that).
// InGame runs the stage's fight with its views and the whole HUD: waves spawn, die and end (with
// their saves), so its figure is the fight's as much as the loop's. BM_IdleInGameFightStopped
// switches the fight's node off, as a popup that stops the battle does, to show the loop and HUD.
// BM_IdleEmptySceneFrame is the loop's floor: the running game's services in a scene with no nodes.
// Before timing, the game starts, runs its start-up sequence and settles for two seconds of
// game time, so caches and reused lists are warm. Beside the time, each benchmark reports the heap
// allocations per frame, counted by a replaced global operator new; warm idle frames make none.
// Left out: process start, the start-up itself (bench/startup.cpp) and any disk access.
#include "Core/GameHost.hpp"
#include "Core/GameScenes.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "support/CountingNew.hpp"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSettleFrames = 120; // two seconds of game time at 1/60 s
const std::string kEmptyScene = "BenchEmpty";

class RunningGame {
public:
    static RunningGame& Get() {
        static RunningGame game;
        return game;
    }
    Engine::Application& App() { return *_app; }

    // Loads a scene and lets it settle.
    bool Enter(const std::string& scene) {
        if (_app->GetScenes().ActiveSceneName() != scene) _app->GetScenes().LoadScene(scene);
        Settle();
        return _app->GetScenes().ActiveSceneName() == scene;
    }

    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) _app->RunFrame();
    }

    ~RunningGame() {
        _app.reset();
        std::filesystem::remove_all(_dir);
    }

private:
    RunningGame()
        : _dir(std::filesystem::temp_directory_path() /
               ("brimhold-frame-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_dir);
        Engine::Log::SetStderr(false);
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = _dir;
        _app = std::make_unique<Engine::Application>(config);
        Brimhold::GameHost::Start(*_app, {_dir, 1});
        _app->GetScenes().Register(kEmptyScene, [](Engine::Node&) {});
        Settle();
    }

    std::filesystem::path _dir;
    std::unique_ptr<Engine::Application> _app;
};

void MeasureFrames(benchmark::State& state, const std::string& scene, bool render, bool fight = true) {
    auto& game = RunningGame::Get();
    if (!game.Enter(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    auto& app = game.App();
    Engine::Node* battle = app.GetScenes().FindByPath("Battle");
    if (battle) battle->SetActive(fight);
    if (!fight) game.Settle();   // warm again without it
    if (render) app.RenderNow(); // the first draw uploads textures; only steady frames are timed
    BenchSupport::TraceAllocations();
    const long long before = BenchSupport::Allocations();
    for (auto _ : state) {
        app.RunFrame();
        if (render) app.RenderNow();
    }
    const long long allocations = BenchSupport::Allocations() - before;
    BenchSupport::StopTracing();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    if (battle) battle->SetActive(true);
}

void BM_IdleSplashFrame(benchmark::State& state) {
    MeasureFrames(state, Brimhold::GameScenes::Splash, false);
}
void BM_IdleInGameFrame(benchmark::State& state) {
    MeasureFrames(state, Brimhold::GameScenes::InGame, false);
}
void BM_IdleInGameFightStopped(benchmark::State& state) {
    MeasureFrames(state, Brimhold::GameScenes::InGame, false, false);
}
// Drawn in software onto the 540x1140 headless surface; a window draws on the GPU instead.
void BM_RenderInGameFrame(benchmark::State& state) {
    MeasureFrames(state, Brimhold::GameScenes::InGame, true);
}

void BM_IdleEmptySceneFrame(benchmark::State& state) { MeasureFrames(state, kEmptyScene, false); }

// Splash before InGame: the game only goes that way. The stopped fight comes first, while the stage
// is where a start leaves it (the running fight moves the HUD on: waves, the boss, banners); the
// empty scene last, as it leaves the game.
BENCHMARK(BM_IdleSplashFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleInGameFightStopped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleInGameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderInGameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleEmptySceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
