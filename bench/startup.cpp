// Start-up to the first drawn frame: the application, the game's start-up sequence (tables,
// configs, save records, the splash scene) and one rendered frame, headless. A cold start happens
// once per process, so each repetition is its own process run by the benchmark's wrapper below.
#include "Core/GameHost.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("brimhold-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Engine::Log::SetStderr(false);
    for (auto _ : state) {
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        Engine::Application app(config);
        Brimhold::GameHost::Start(app, {dataDir, 1});
        app.RunFrame(); // the splash scene is built and the start-up sequence runs
        app.RenderNow();
        benchmark::DoNotOptimize(app.GetClocks().frameCount);
    }
    std::filesystem::remove_all(dataDir);
}
// Systems live for the process, so only the first start is a cold one.
BENCHMARK(BM_StartupToFirstFrame)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
