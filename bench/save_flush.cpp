// FlushAll over the game's fourteen records of a mid-game save, every one dirty: the cost of a wave end
// or of going to the background. Run with --benchmark_min_time=2s for stable figures.
#include "Core/@System/ISaveBackend.hpp"
#include "Core/@System/LocalFileBackend.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/CurrencyDTO.hpp"
#include "Models/PersistantData/DungeonDTO.hpp"
#include "Models/PersistantData/EquipmentContainer.hpp"
#include "Models/PersistantData/ForgeDTO.hpp"
#include "Models/PersistantData/InventoryDTO.hpp"
#include "Models/PersistantData/LoadoutDTO.hpp"
#include "Models/PersistantData/MenuDTO.hpp"
#include "Models/PersistantData/MissionDTO.hpp"
#include "Models/PersistantData/OfflineDTO.hpp"
#include "Models/PersistantData/SkillInventoryDTO.hpp"
#include "Models/PersistantData/StageProgressDTO.hpp"
#include "Models/PersistantData/TimeDTO.hpp"
#include "Models/PersistantData/TutorialDTO.hpp"
#include "Models/PersistantData/UnitInventoryDTO.hpp"
#include "Models/PersistantData/UnlockDTO.hpp"
#include "Models/RuntimeData/StatEntry.hpp"
#include "platform/Log.hpp"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <string>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

using namespace Brimhold;

namespace {

// Counted entries (currencies, missions, dungeons) of consecutive types from firstType.
template <class TEntry>
std::vector<TEntry> Counted(int count, int firstType) {
    using Type = decltype(TEntry::Type);
    std::vector<TEntry> list;
    // Amounts grow by 1000 from 1007: with firstType 100, the second entry has type 101 and 2007.
    for (int i = 0; i < count; ++i) list.push_back({static_cast<Type>(firstType + i), 1000 * (i + 1) + 7});
    return list;
}

std::shared_ptr<InventoryDTO> Inventory(int items) {
    auto inventory = std::make_shared<InventoryDTO>();
    for (int i = 0; i < items; ++i) {
        // The ranges wrap at different lengths, so neighbours differ: i = 59 gives {60, 103, 20,
        // {}}.
        EquipmentContainer item{i + 1, 100 + i % 56, 1 + i % 40, {}};
        // Four stats of consecutive types, wrapping at 22: item i = 20 gets types 20, 21, 0 and 1.
        // The modifier type alternates between 0 and 1, and the last flag is false for the first
        // stat alone.
        for (int s = 0; s < 4; ++s)
            item.Stats.push_back(StatEntry(static_cast<Enums::EStatType>((i + s) % 22),
                                           0.0125f * float(i + s), static_cast<Enums::EModifierType>(s % 2),
                                           s > 0));
        inventory->Items.push_back(item);
    }
    // One past the last id handed out above: 60 items use 1 to 60, so this becomes 61.
    inventory->NextInstanceId = items + 1;
    return inventory;
}

// Serves both the skill and the unit record: TInventory needs an Items list whose entries take
// these three values, and a Higher rarity.
template <class TInventory>
std::shared_ptr<TInventory> Collection(int count, int firstId, int levels) {
    auto collection = std::make_shared<TInventory>();
    // The second value cycles from 1 to levels, so levels must not be 0. With firstId 2000 and
    // levels 9, i = 9 gives {2009, 1, false}.
    for (int i = 0; i < count; ++i) collection->Items.push_back({firstId + i, 1 + i % levels, i % 3 != 0});
    collection->Higher = Enums::ERarityType::Epic;
    return collection;
}

// A constant instead of the clock, so the fields set from it have the same text in each run.
constexpr std::int64_t SomeWeeksIn = 638'512'345'678'901'234;

// The game's fourteen records as a player has them some weeks in, in the order the game binds them.
std::vector<std::shared_ptr<DataTransferObject>> MidGameRecords() {
    auto time = std::make_shared<TimeDTO>();
    time->LastDailyTicks = SomeWeeksIn;
    auto currency = std::make_shared<CurrencyDTO>();
    // Three groups end up in one list of 31 entries: types 0 to 7, 100 to 114 and 200 to 207. The
    // amounts start again at 1007 in each group.
    currency->Entries = Counted<CurrencyDTO::Entry>(8, 0);
    for (auto& shard : Counted<CurrencyDTO::Entry>(15, 100)) currency->Entries.push_back(shard);
    for (auto& shard : Counted<CurrencyDTO::Entry>(8, 200)) currency->Entries.push_back(shard);
    auto forge = std::make_shared<ForgeDTO>();
    forge->Level = 14;
    forge->Upgrade = 3;
    forge->UpgradeEndTime = SomeWeeksIn;
    // These ids, like the EquipmentIds below, lie within the 1 to 60 that Inventory(60) gives out.
    forge->Slots = {41, 42, 43};
    forge->AutoSet = {0, 1};
    auto loadout = std::make_shared<LoadoutDTO>();
    loadout->EquipmentIds = {1, 2, 3, 4, 5, 6, 7, 8};
    loadout->Skills = {2000, 2001, 2100, LoadoutDTO::Empty, LoadoutDTO::Empty};
    loadout->Units = {3000, 3001, LoadoutDTO::Empty, LoadoutDTO::Empty};
    auto mission = std::make_shared<MissionDTO>();
    mission->TotalCounts = Counted<MissionDTO::Entry>(17, 0);
    mission->DailyCounts = Counted<MissionDTO::Entry>(17, 0);
    mission->GuideCounts = Counted<MissionDTO::Entry>(17, 0);
    mission->CurGuideMissionIndex = 37;
    mission->ClaimedDailyIds = {0, 1, 2, 5};
    auto dungeon = std::make_shared<DungeonDTO>();
    dungeon->Entries = Counted<DungeonDTO::Entry>(2, 0);
    auto offline = std::make_shared<OfflineDTO>();
    offline->TimeStamp = SomeWeeksIn;
    auto unlock = std::make_shared<UnlockDTO>();
    for (int i = 0; i < 27; ++i) unlock->Unlocks.push_back(i);
    unlock->ConditionProgress = {0, 2304, 1800, 14, 1, 52000, 37};
    auto stage = std::make_shared<StageProgressDTO>();
    stage->Level = 23;
    stage->Wave = 4;
    stage->BossEncountered = true;
    auto tutorial = std::make_shared<TutorialDTO>();
    tutorial->Completed = true;
    // FlushAllDirty registers and marks the records in this order. MenuDTO goes in with its
    // default values.
    return {time,
            std::make_shared<MenuDTO>(),
            currency,
            Inventory(60),
            forge,
            loadout,
            Collection<SkillInventoryDTO>(15, 2000, 9),
            Collection<UnitInventoryDTO>(8, 3000, 5),
            mission,
            dungeon,
            offline,
            unlock,
            stage,
            tutorial};
}

// A record as its file holds it.
std::string FileText(const DataTransferObject& record) { return record.ToJson().dump(2) + "\n"; }

// Everything but the storage: serialisation and bookkeeping alone.
class NullBackend : public ISaveBackend {
public:
    bool Has(const std::string&) const override { return false; }
    std::string Read(const std::string&) const override { return {}; }
    void Write(const std::string&, const std::string& json) override {
        // Counts as a use of the text, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(json.data());
    }
    void DeleteAll() override {}
    std::optional<std::string> ReadBackup(const std::string&) const override { return std::nullopt; }
    std::string Quarantine(const std::string&) override { return {}; }
    std::string Where(const std::string& key) const override { return key; }
};

// Shared by the file and the serialise benchmark, so that the two differ only in the backend,
// which the caller sets on save beforehand. Setting up the records, their keys and the byte count
// happens outside the timed loop.
void FlushAllDirty(benchmark::State& state, SaveLoadSystem& save) {
    const auto records = MidGameRecords();
    std::vector<std::string> keys;
    for (const auto& record : records) keys.push_back(save.Register(record));
    std::size_t bytes = 0;
    // Counted once up front: nothing here changes a record between iterations, so one sum holds
    // for each flush.
    for (const auto& record : records) bytes += FileText(*record).size();
    for (auto _ : state) {
        // Marked again in each iteration so that each flush finds all the records dirty. The
        // marking is part of the measured time.
        for (const auto& key : keys) save.MarkDirty(key, SavePriority::Deferred);
        save.FlushAll();
    }
    // The total over all iterations, from which the library works out bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["records"] = static_cast<double>(keys.size());
    state.counters["bytes_per_flush"] = static_cast<double>(bytes);
}

// A data folder on the disk being measured: $BRIMHOLD_BENCH_DIR when set, else the system temp
// folder. A RAM disk would hide the fsyncs that dominate, so it is refused.
std::filesystem::path BenchFolder(const char* name) {
    const char* base = std::getenv("BRIMHOLD_BENCH_DIR");
    const std::filesystem::path folder =
        base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    struct statfs info {};
    // If statfs fails, for example because the folder does not exist, the check is passed over and
    // the path is used as it is.
    if (::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC) {
        std::fprintf(stderr, "%s is on tmpfs; set BRIMHOLD_BENCH_DIR to a folder on a real disk\n",
                     folder.c_str());
        // Ends the whole process, not just this benchmark, so no figure from a RAM disk gets
        // reported.
        std::exit(2);
    }
    // The name keeps the benchmarks apart and the process id keeps parallel runs apart. Only the
    // path is made here, not the folder.
    return folder / ("brimhold-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// Real files through the game's path: every temp written and fsynced, backups linked, all renamed,
// one folder fsync. Leaves out process start and serialisation's share is in _Serialise.
void BM_FlushAll_FourteenDirty_Files(benchmark::State& state) {
    const std::filesystem::path data = BenchFolder("flush");
    {
        // The inner scope destroys save before the folder is removed, so whatever its destructor
        // still does happens while the folder is there.
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(data));
        FlushAllDirty(state, save);
    }
    std::filesystem::remove_all(data);
}
// Waiting for the disk costs hardly any CPU time, so the iteration count and the byte rate must go
// by the wall clock.
BENCHMARK(BM_FlushAll_FourteenDirty_Files)->Unit(benchmark::kMillisecond)->UseRealTime();

// The durable floor for the same texts: per file write + fsync + rename, then one folder fsync;
// no backups, no serialisation, no checks. FlushAll is measured against this in the same run.
void BM_DurableFloor_FourteenFiles(benchmark::State& state) {
    const std::filesystem::path data = BenchFolder("floor") / "SaveData";
    // Creates both levels, the benchmark's own folder and SaveData inside it.
    std::filesystem::create_directories(data);
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    std::size_t bytes = 0;
    // The texts are made before the loop, which keeps serialisation out of the measured time.
    for (const auto& record : MidGameRecords()) {
        std::string text = FileText(*record);
        bytes += text.size();
        files.emplace_back(data / (record->Key() + ".json"), std::move(text));
    }
    for (auto _ : state) {
        for (const auto& [file, text] : files) {
            // The temp sits beside its target because rename cannot move a file to another file
            // system.
            const std::string temp = file.string() + ".tmp";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            // The steps run in this order and stop at the first failure; a short write counts as
            // one. The fsync comes before the rename so that the final name does not point to data
            // that has yet to reach the disk.
            if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
                ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
                state.SkipWithError("write failed");
                return;
            }
        }
        // A rename changes the folder, not the file, so the folder needs its own fsync. One after
        // the last rename covers them all.
        const int dir = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["records"] = static_cast<double>(files.size());
    // data ends in SaveData, so its parent is the folder made for this run; removing data alone
    // would leave that behind.
    std::filesystem::remove_all(data.parent_path());
}
BENCHMARK(BM_DurableFloor_FourteenFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same flush with nothing stored: subtracting this time from that of _Files leaves roughly the
// share of the storage.
void BM_FlushAll_FourteenDirty_Serialise(benchmark::State& state) {
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<NullBackend>());
    FlushAllDirty(state, save);
}
BENCHMARK(BM_FlushAll_FourteenDirty_Serialise)->Unit(benchmark::kMicrosecond);

} // namespace

// Written out in place of BENCHMARK_MAIN() so that logging to stderr is off before the first
// benchmark runs.
int main(int argc, char** argv) {
    Engine::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so anything left over is a mistake, such as
    // a mistyped flag, and ends the run before any measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
