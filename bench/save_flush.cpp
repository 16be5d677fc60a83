// FlushAll over the fourteen records of a mid-game save, every one dirty: the cost of a wave end
// or of going to the background. Run with --benchmark_min_time=2s for stable figures.
#include "Core/@System/ISaveBackend.hpp"
#include "Core/@System/LocalFileBackend.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "platform/Log.hpp"
#include <array>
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

// Shapes and sizes of the game's records as a player has them some weeks in.
struct TypedAmount {
    std::int32_t Type = 0;
    std::int32_t Amount = 0;
    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("Amount", Amount);
    }
};

struct Stat {
    std::int32_t StatType = 0;
    float Value = 0.0f;
    std::int32_t ModifierType = 0;
    bool IsPercent = false;
    template <class V>
    void Visit(V& v) {
        v("StatType", StatType);
        v("Value", Value);
        v("ModifierType", ModifierType);
        v("IsPercent", IsPercent);
    }
};

struct Item {
    std::int32_t InstanceId = 0;
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::vector<Stat> Stats;
    template <class V>
    void Visit(V& v) {
        v("InstanceId", InstanceId);
        v("Id", Id);
        v("Level", Level);
        v("Stats", Stats);
    }
};

struct Owned {
    std::int32_t Id = 0;
    std::int32_t Level = 1;
    std::int32_t Count = 0;
    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Level", Level);
        v("Count", Count);
    }
};

class TimeDTO : public SaveRecord<TimeDTO> {
public:
    std::int64_t LastDailyTicks = 638'512'345'678'901'234;
    template <class V>
    void Visit(V& v) {
        v("LastDailyTicks", LastDailyTicks);
    }
};

class MenuDTO : public SaveRecord<MenuDTO> {
public:
    bool BGM = true, SFX = true, Haptic = true, Notification = true;
    template <class V>
    void Visit(V& v) {
        v("BGM", BGM);
        v("SFX", SFX);
        v("Haptic", Haptic);
        v("Notification", Notification);
    }
};

template <class TSelf>
class TypedAmountsDTO : public SaveRecord<TSelf> {
public:
    std::vector<TypedAmount> Entries;
    template <class V>
    void Visit(V& v) {
        v("Entries", Entries);
    }
};
class CurrencyDTO : public TypedAmountsDTO<CurrencyDTO> {};
class DungeonDTO : public TypedAmountsDTO<DungeonDTO> {};
class UnlockDTO : public TypedAmountsDTO<UnlockDTO> {};

class InventoryDTO : public SaveRecord<InventoryDTO> {
public:
    std::int32_t NextInstanceId = 1;
    std::vector<Item> Items;
    template <class V>
    void Visit(V& v) {
        v("NextInstanceId", NextInstanceId);
        v("Items", Items);
    }
};

class ForgeDTO : public SaveRecord<ForgeDTO> {
public:
    std::int32_t Level = 14;
    std::int32_t Upgrade = 3;
    std::int64_t UpgradeEndTime = 638'512'345'678'901'234;
    std::vector<std::int32_t> Slots{41, 42, 43};
    std::vector<std::int32_t> Unkept{0, 1};
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Upgrade", Upgrade);
        v("UpgradeEndTime", UpgradeEndTime);
        v("Slots", Slots);
        v("Unkept", Unkept);
    }
};

class LoadoutDTO : public SaveRecord<LoadoutDTO> {
public:
    std::array<std::int32_t, 8> Equipment{1, 2, 3, 4, 5, 6, 7, 8};
    std::array<std::int32_t, 5> Skills{2000, 2001, 2100, -1, -1};
    std::array<std::int32_t, 4> Units{3000, 3001, -1, -1};
    template <class V>
    void Visit(V& v) {
        v("Equipment", Equipment);
        v("Skills", Skills);
        v("Units", Units);
    }
};

class MissionDTO : public SaveRecord<MissionDTO> {
public:
    std::int64_t DailyResetTicks = 638'512'345'678'901'234;
    std::int32_t GuideIndex = 37;
    std::vector<TypedAmount> Daily;
    std::vector<TypedAmount> Guide;
    std::vector<std::int32_t> ClaimedDaily;
    template <class V>
    void Visit(V& v) {
        v("DailyResetTicks", DailyResetTicks);
        v("GuideIndex", GuideIndex);
        v("Daily", Daily);
        v("Guide", Guide);
        v("ClaimedDaily", ClaimedDaily);
    }
};

class OfflineDTO : public SaveRecord<OfflineDTO> {
public:
    std::int64_t TimeStamp = 638'512'345'678'901'234;
    bool Locked = false;
    template <class V>
    void Visit(V& v) {
        v("TimeStamp", TimeStamp);
        v("Locked", Locked);
    }
};

template <class TSelf>
class OwnedDTO : public SaveRecord<TSelf> {
public:
    std::vector<Owned> Items;
    template <class V>
    void Visit(V& v) {
        v("Items", Items);
    }
};
class SkillInventoryDTO : public OwnedDTO<SkillInventoryDTO> {};
class UnitInventoryDTO : public OwnedDTO<UnitInventoryDTO> {};

class StageProgressDTO : public SaveRecord<StageProgressDTO> {
public:
    std::int32_t Stage = 23, Wave = 4, MaxStage = 23, MaxWave = 5;
    bool BossSeen = true, BossSkipped = false;
    template <class V>
    void Visit(V& v) {
        v("Stage", Stage);
        v("Wave", Wave);
        v("MaxStage", MaxStage);
        v("MaxWave", MaxWave);
        v("BossSeen", BossSeen);
        v("BossSkipped", BossSkipped);
    }
};

class TutorialDTO : public SaveRecord<TutorialDTO> {
public:
    bool Completed = true;
    template <class V>
    void Visit(V& v) {
        v("Completed", Completed);
    }
};

std::vector<TypedAmount> Amounts(int count, int firstType) {
    std::vector<TypedAmount> list;
    for (int i = 0; i < count; ++i) list.push_back({firstType + i, 1000 * (i + 1) + 7});
    return list;
}

std::shared_ptr<InventoryDTO> Inventory(int items) {
    auto inventory = std::make_shared<InventoryDTO>();
    for (int i = 0; i < items; ++i) {
        Item item{i + 1, 100 + i % 56, 1 + i % 40, {}};
        for (int s = 0; s < 4; ++s)
            item.Stats.push_back({(i + s) % 22, 0.0125f * float(i + s), s % 2, s > 0});
        inventory->Items.push_back(item);
    }
    inventory->NextInstanceId = items + 1;
    return inventory;
}

// The fourteen records, registered in the order the game binds them.
std::vector<std::shared_ptr<DataTransferObject>> MidGameRecords() {
    auto currency = std::make_shared<CurrencyDTO>();
    currency->Entries = Amounts(8, 0);
    for (auto& shard : Amounts(15, 100)) currency->Entries.push_back(shard);
    for (auto& shard : Amounts(8, 200)) currency->Entries.push_back(shard);
    auto dungeon = std::make_shared<DungeonDTO>();
    dungeon->Entries = Amounts(2, 0);
    auto unlock = std::make_shared<UnlockDTO>();
    unlock->Entries = Amounts(27, 0);
    auto mission = std::make_shared<MissionDTO>();
    mission->Daily = Amounts(17, 0);
    mission->Guide = Amounts(17, 0);
    mission->ClaimedDaily = {0, 1, 2, 5};
    auto skills = std::make_shared<SkillInventoryDTO>();
    for (int i = 0; i < 15; ++i) skills->Items.push_back({2000 + i, 1 + i % 9, i * 3});
    auto units = std::make_shared<UnitInventoryDTO>();
    for (int i = 0; i < 8; ++i) units->Items.push_back({3000 + i, 1 + i % 5, i * 2});
    return {std::make_shared<TimeDTO>(),
            std::make_shared<MenuDTO>(),
            currency,
            Inventory(60),
            std::make_shared<ForgeDTO>(),
            std::make_shared<LoadoutDTO>(),
            skills,
            units,
            mission,
            dungeon,
            std::make_shared<OfflineDTO>(),
            unlock,
            std::make_shared<StageProgressDTO>(),
            std::make_shared<TutorialDTO>()};
}

// Everything but the storage: serialisation and bookkeeping alone.
class NullBackend : public ISaveBackend {
public:
    bool Has(const std::string&) const override { return false; }
    std::string Read(const std::string&) const override { return {}; }
    void Write(const std::string&, const std::string& json) override {
        benchmark::DoNotOptimize(json.data());
    }
    void DeleteAll() override {}
    std::optional<std::string> ReadBackup(const std::string&) const override { return std::nullopt; }
    std::string Quarantine(const std::string&) override { return {}; }
    std::string Where(const std::string& key) const override { return key; }
};

void FlushAllDirty(benchmark::State& state, SaveLoadSystem& save) {
    const auto records = MidGameRecords();
    std::vector<std::string> keys;
    for (const auto& record : records) keys.push_back(save.Register(record));
    std::size_t bytes = 0;
    for (const auto& record : records) bytes += record->ToJson().dump(2).size() + 1;
    for (auto _ : state) {
        for (const auto& key : keys) save.MarkDirty(key, SavePriority::Deferred);
        save.FlushAll();
    }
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
    if (::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC) {
        std::fprintf(stderr, "%s is on tmpfs; set BRIMHOLD_BENCH_DIR to a folder on a real disk\n",
                     folder.c_str());
        std::exit(2);
    }
    return folder / ("brimhold-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// Real files through the game's path: every temp written and fsynced, backups linked, all renamed,
// one folder fsync. Leaves out process start and serialisation's share is in _Serialise.
void BM_FlushAll_FourteenDirty_Files(benchmark::State& state) {
    const std::filesystem::path data = BenchFolder("flush");
    {
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(data));
        FlushAllDirty(state, save);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FlushAll_FourteenDirty_Files)->Unit(benchmark::kMillisecond)->UseRealTime();

// The durable floor for the same texts: per file write + fsync + rename, then one folder fsync;
// no backups, no serialisation, no checks. FlushAll is measured against this in the same run.
void BM_DurableFloor_FourteenFiles(benchmark::State& state) {
    const std::filesystem::path data = BenchFolder("floor") / "SaveData";
    std::filesystem::create_directories(data);
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    std::size_t bytes = 0;
    for (const auto& record : MidGameRecords()) {
        std::string text = record->ToJson().dump(2) + "\n";
        bytes += text.size();
        files.emplace_back(data / (record->Key() + ".json"), std::move(text));
    }
    for (auto _ : state) {
        for (const auto& [file, text] : files) {
            const std::string temp = file.string() + ".tmp";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
                ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
                state.SkipWithError("write failed");
                return;
            }
        }
        const int dir = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["records"] = static_cast<double>(files.size());
    std::filesystem::remove_all(data.parent_path());
}
BENCHMARK(BM_DurableFloor_FourteenFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlushAll_FourteenDirty_Serialise(benchmark::State& state) {
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<NullBackend>());
    FlushAllDirty(state, save);
}
BENCHMARK(BM_FlushAll_FourteenDirty_Serialise)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
