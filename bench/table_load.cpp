// Loading the whole shipped table set, as TableSystem does at start-up: every table file parsed
// from disk, rows read and checked, lookups built. Also the two halves on their own, to see where
// the time goes. Run with --benchmark_min_time=2 for stable figures.
#include "Core/Table/Scripts/TableSystem.hpp"
#include "assets/Assets.hpp"
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

using namespace Brimhold;
using Json = nlohmann::ordered_json;

namespace {

const Engine::Assets& Shipped() {
    static const Engine::Assets assets(BRIMHOLD_ASSETS_DIR);
    return assets;
}

std::shared_ptr<const Json> ReadFile(const std::string& path) {
    auto document = Shipped().LoadJson(path);
    return document ? std::make_shared<const Json>(std::move(*document)) : nullptr;
}

// Parse every file, read every row, build every lookup.
void BM_LoadTableSetFromDisk(benchmark::State& state) {
    for (auto _ : state) {
        auto set = ReadFile(TableSystem::TableSetPath);
        auto tables = TableSystem::LoadSet(*set, TableSystem::TableSetPath, ReadFile);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_LoadTableSetFromDisk)->Unit(benchmark::kMillisecond);

// Only the JSON parsing of the files.
void BM_ParseTableFiles(benchmark::State& state) {
    auto set = ReadFile(TableSystem::TableSetPath);
    for (auto _ : state) {
        for (const auto& entry : (*set)["tableList"])
            benchmark::DoNotOptimize(ReadFile(entry["path"].get<std::string>()));
    }
}
BENCHMARK(BM_ParseTableFiles)->Unit(benchmark::kMillisecond);

// Only the row reading and the lookups, from documents already in memory.
void BM_ReadRowsAndBuildLookups(benchmark::State& state) {
    auto set = ReadFile(TableSystem::TableSetPath);
    std::map<std::string, std::shared_ptr<const Json>> files;
    for (const auto& entry : (*set)["tableList"]) {
        const auto path = entry["path"].get<std::string>();
        files[path] = ReadFile(path);
    }
    for (auto _ : state) {
        auto tables = TableSystem::LoadSet(*set, TableSystem::TableSetPath,
                                           [&](const std::string& path) { return files.at(path); });
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_ReadRowsAndBuildLookups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
