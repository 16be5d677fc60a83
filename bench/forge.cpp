// The forge and the inventory file at scale: forging 10,000 items (every slot worn, so each item
// draws its slot, rarity, id, level and stats), and writing and reading back an inventory of
// 5,000 items. Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "platform/Log.hpp"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Brimhold;
using Json = nlohmann::ordered_json;

namespace {

// The built assets behind the resource loader and a save folder of this process, set up once:
// systems live for the process.
class Game {
public:
    static Game& Get() {
        static Game game;
        return game;
    }
    const std::filesystem::path& Dir() const { return _dir; }
    ~Game() { std::filesystem::remove_all(_dir); }

private:
    Game() : _assets(BRIMHOLD_ASSETS_DIR) {
        const char* base = std::getenv("BRIMHOLD_BENCH_DIR");
        _dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               ("brimhold-forge-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Log::SetStderr(false);
        _resources.RegisterLoader<Json>([this](std::string_view path) -> std::shared_ptr<Json> {
            auto document = _assets.LoadJson(path);
            return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
        });
        Engine::Resources::SetCurrent(&_resources);
        SaveLoadSystem::SetDataRoot(_dir);
        RandomUtil::SetSeed(1);
        WearEverySlot();
    }

    // Forges and equips until every forged slot is worn, as a player has it after the first minutes.
    static void WearEverySlot() {
        auto& forge = SystemRegistry::Get<ForgeSystem>();
        auto& loadout = SystemRegistry::Get<LoadoutSystem>();
        for (int i = 0; i < 6; ++i) {
            forge.Forge(1);
            const int id = forge.ForgeSlots().back();
            loadout.Equip(id);
            forge.RemoveSlot(id);
        }
    }

    std::filesystem::path _dir;
    Engine::Assets _assets;
    Engine::Resources _resources;
};

// Every iteration starts from the same inventory (the six worn items) and the same random seed:
// the forged items are taken out again, untimed, so the inventory never grows between iterations.
void BM_Forge10000Items(benchmark::State& state) {
    Game::Get();
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    const std::size_t start = inventory.Count();
    for (auto _ : state) {
        RandomUtil::SetSeed(7);
        forge.Forge(10'000);
        benchmark::DoNotOptimize(forge.ForgeSlots().size());
        state.PauseTiming();
        const std::vector<std::int32_t> forged = forge.ForgeSlots();
        for (auto it = forged.rbegin(); it != forged.rend(); ++it) {
            forge.RemoveSlot(*it);
            inventory.Remove(*it);
        }
        if (inventory.Count() != start) state.SkipWithError("the inventory did not return to its start");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_Forge10000Items)->Iterations(10)->Unit(benchmark::kMillisecond);

// A separate save folder with an inventory of exactly 5,000 items of four stats each.
class InventoryFile {
public:
    InventoryFile() : _dir(Game::Get().Dir() / "inventory") {
        std::filesystem::create_directories(_dir);
        SaveLoadSystem::SetDataRoot(_dir);
        _save.Init();
        _inventory.BindSave(_save);
        _inventory.Init();
        using Enums::EModifierType;
        using Enums::EStatType;
        for (int i = 0; i < 5'000; ++i)
            _inventory.Add(11000 + (i % 2), 1 + i % 40,
                           {StatEntry(EStatType::Health, 30.5f + static_cast<float>(i) * 0.37f,
                                      EModifierType::Add, false),
                            StatEntry(EStatType::Armor, 4.25f + static_cast<float>(i % 97) * 0.13f,
                                      EModifierType::Add, false),
                            StatEntry(EStatType::BlockChance, 0.0123f * static_cast<float>(1 + i % 7),
                                      EModifierType::Add, true),
                            StatEntry(EStatType::Luck, 0.021f + static_cast<float>(i % 11) * 0.001f,
                                      EModifierType::Add, true)});
        _save.FlushAll();
    }

    SaveLoadSystem& Save() { return _save; }
    EquipmentSystem& Inventory() { return _inventory; }
    std::uintmax_t FileSize() const {
        return std::filesystem::file_size(_dir / "SaveData" / "InventoryDTO.json");
    }

private:
    std::filesystem::path _dir;
    SaveLoadSystem _save;
    EquipmentSystem _inventory;
};

InventoryFile& File() {
    static InventoryFile file;
    return file;
}

void BM_SaveInventory5000(benchmark::State& state) {
    auto& file = File();
    for (auto _ : state) {
        file.Inventory().MarkDirty(SavePriority::Deferred);
        file.Save().FlushAll();
    }
    state.counters["bytes"] = static_cast<double>(file.FileSize());
}
BENCHMARK(BM_SaveInventory5000)->Unit(benchmark::kMillisecond);

// Reading the file back as a launch does: parse and check the record, bind it, index the items.
void BM_LoadInventory5000(benchmark::State& state) {
    auto& file = File();
    for (auto _ : state) {
        EquipmentSystem inventory;
        inventory.BindSave(file.Save());
        inventory.Init();
        benchmark::DoNotOptimize(inventory.Count());
        if (inventory.Count() != 5'000) state.SkipWithError("the inventory did not come back whole");
    }
    // Leave the bound record in place for the save benchmark.
    file.Inventory().BindSave(file.Save());
    file.Inventory().Init();
}
BENCHMARK(BM_LoadInventory5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
