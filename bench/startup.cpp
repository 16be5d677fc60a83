// Start-up, headless, as the player meets it: from constructing the application to the first
// drawn splash frame (the application, the game's start-up sequence of tables, configs and save
// records, the splash scene with its art, one software-rendered frame), then from a tap on the
// ready splash to the first drawn "InGame" frame (the tap, the scene load with its art, one frame).
// Left out: process start (loading and linking the program, static set-up) and the page cache: the
// assets are read from memory after the first run; drop the caches as root for a cold disk.
// A cold start happens once per process, so each run measures once; run it several times and take
// the median (docs/benchmarks.md has the loop).
#include "Core/GameHost.hpp"
#include "Core/GameScenes.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include "render/InputEvent.hpp"
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Taps the middle of the screen, where the splash's full-screen cover button lies.
void Tap(Engine::Application& app) {
    const Engine::Vec2 middle{540.0f, 1140.0f};
    app.InjectEvent({Engine::InputEvent::Type::PointerDown, middle});
    app.InjectEvent({Engine::InputEvent::Type::PointerUp, middle});
}

void BM_Startup(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("brimhold-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Engine::Log::SetStderr(false);
    for (auto _ : state) {
        const auto start = Clock::now();
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        Engine::Application app(config);
        Brimhold::GameHost::Start(app, {dataDir, 1});
        const double appMs = MsSince(start);
        app.RunFrame(); // the splash scene is built and the start-up sequence runs
        const double builtMs = MsSince(start);
        app.RenderNow();
        const double splashMs = MsSince(start);
        // Where the time goes: services and game wiring, the splash's first frame, its first drawing.
        state.counters["app_ms"] = appMs;
        state.counters["frame_ms"] = builtMs - appMs;
        state.counters["draw_ms"] = splashMs - builtMs;
        state.SetIterationTime(splashMs / 1000.0);

        // The splash waits for its sequence and a short intro before it takes a tap.
        int frames = 0;
        double tapMs = -1.0;
        while (frames++ < 600 && tapMs < 0.0) {
            app.RunFrame();
            if (frames % 30 != 0) continue;
            const auto tap = Clock::now();
            Tap(app);
            app.RunFrame(); // the tap asks for the scene
            app.RunFrame(); // the load takes effect at the start of the next frame
            if (app.GetScenes().ActiveSceneName() != Brimhold::GameScenes::InGame) continue;
            const double loadMs = MsSince(tap);
            app.RenderNow();
            tapMs = MsSince(tap);
            // The tap split: the scene load with its first update, then its first drawing.
            state.counters["tap_load_ms"] = loadMs;
            state.counters["tap_draw_ms"] = tapMs - loadMs;
        }
        if (tapMs < 0.0) state.SkipWithError("the splash never took the tap");
        state.counters["splash_ms"] = splashMs;
        state.counters["tap_to_ingame_ms"] = tapMs;
    }
    std::filesystem::remove_all(dataDir);
}
// Systems live for the process, so only the first start is a cold one.
BENCHMARK(BM_Startup)->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
