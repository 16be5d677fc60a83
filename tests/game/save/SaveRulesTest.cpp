/*
 * Checks when SaveLoadSystem writes, which records it writes and in what order. The SaveRules
 * tests use a MemoryBackend whose store lists each write, with FrameLoop moving the time and
 * SceneManager sending pause and quit. The SaveFiles tests repeat the main path on a real folder.
 * In both, a record is registered, changed through its shared pointer and marked by key; the mark
 * writes at once or waits for a flush.
 */
#include "Core/@System/LocalFileBackend.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "game/save/FrameLoop.hpp"
#include "game/save/MemoryBackend.hpp"
#include "scene/SceneManager.hpp"
#include "support/LogCapture.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Brimhold;
using SaveTests::FrameLoop;
using SaveTests::MemoryBackend;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace {

class AlphaDTO : public SaveRecord<AlphaDTO> {
public:
    std::int32_t Value = 0;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
    }
};

class BetaDTO : public SaveRecord<BetaDTO> {
public:
    std::int64_t Ticks = 0;
    template <class V>
    void Visit(V& v) {
        v("Ticks", Ticks);
    }
};

class GammaDTO : public SaveRecord<GammaDTO> {
public:
    bool Done = false;
    template <class V>
    void Visit(V& v) {
        v("Done", Done);
    }
};

// A save system over memory storage, with three registered records.
class SaveRules : public ::testing::Test {
protected:
    // Called by each test and not by the fixture, because some tests must put a FrameLoop or a
    // current SceneManager in place before Init runs. The order of the Register calls is the order
    // in which a flush writes.
    void Start() {
        _save.SetBackend(std::make_unique<MemoryBackend>(_store));
        _save.Init();
        _save.Register(_alpha);
        _save.Register(_beta);
        _save.Register(_gamma);
    }

    // Shared with the backend, which the save system owns, so a test can read the writes and plant
    // stored texts from outside.
    std::shared_ptr<MemoryBackend::Store> _store = std::make_shared<MemoryBackend::Store>();
    std::shared_ptr<AlphaDTO> _alpha = std::make_shared<AlphaDTO>();
    std::shared_ptr<BetaDTO> _beta = std::make_shared<BetaDTO>();
    std::shared_ptr<GammaDTO> _gamma = std::make_shared<GammaDTO>();
    SaveLoadSystem _save;
};

} // namespace

// A mark only notes that the record changed; its values are read when it is written. So the one
// write holds 2, and the second flush finds nothing dirty.
TEST_F(SaveRules, TwoDeferredMarksThenAFlushWriteOnce) {
    Start();
    _alpha->Value = 1;
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    _alpha->Value = 2;
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    EXPECT_TRUE(_store->Writes.empty());
    _save.FlushAll();
    _save.FlushAll();
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"AlphaDTO"});
    EXPECT_EQ(nlohmann::ordered_json::parse(_store->Texts["AlphaDTO"])["Value"], 2);
}

// Gamma is marked first but written second: the order comes from Start, not from the marks.
TEST_F(SaveRules, FlushWritesOnlyDirtyRecordsInRegistrationOrder) {
    Start();
    _save.MarkDirty("GammaDTO", SavePriority::Deferred);
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    _save.FlushAll();
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"AlphaDTO", "GammaDTO"}));
    EXPECT_FALSE(_save.IsDirty("AlphaDTO"));
    EXPECT_FALSE(_save.IsDirty("GammaDTO"));
}

// An immediate mark does not flush the others, so Alpha stays dirty for a later write.
TEST_F(SaveRules, ImmediateMarkWritesAtOnceAndOnlyThatRecord) {
    Start();
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    _save.MarkDirty("BetaDTO", SavePriority::Immediate);
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"BetaDTO"});
    EXPECT_TRUE(_save.IsDirty("AlphaDTO"));
}

// A mark for a key without a record is dropped, not kept for a later registration or reported by
// an exception.
TEST_F(SaveRules, UnknownKeysAreIgnored) {
    Start();
    EXPECT_NO_THROW(_save.MarkDirty("NeverRegisteredDTO", SavePriority::Immediate));
    EXPECT_NO_THROW(_save.MarkDirty("NeverRegisteredDTO", SavePriority::Deferred));
    _save.FlushAll();
    EXPECT_TRUE(_store->Writes.empty());
}

TEST_F(SaveRules, RegisteringTheSameKeyAgainReplacesTheEntryInItsPlace) {
    Start();
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    auto replacement = std::make_shared<AlphaDTO>();
    replacement->Value = 42;
    EXPECT_EQ(_save.Register(replacement), "AlphaDTO");
    EXPECT_FALSE(_save.IsDirty("AlphaDTO")); // a new entry starts clean
    _alpha->Value = 7;                       // the old record is no longer saved
    // Beta is marked first, so Alpha coming out ahead shows that the replacement took over the
    // first place and was not added at the end.
    _save.MarkDirty("BetaDTO", SavePriority::Deferred);
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    _save.FlushAll();
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"AlphaDTO", "BetaDTO"}));
    EXPECT_EQ(nlohmann::ordered_json::parse(_store->Texts["AlphaDTO"])["Value"], 42);
}

TEST_F(SaveRules, LoadDataGivesNothingForAMissingRecordAndTheStoredOneOtherwise) {
    Start();
    EXPECT_FALSE(_save.LoadData<AlphaDTO>().has_value());
    // Planted straight into the store, so the load must read the backend and not the registered
    // record, whose Value is still 0.
    _store->Texts["AlphaDTO"] = R"({"Value": 5, "Later": true})";
    auto loaded = _save.LoadData<AlphaDTO>();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Value, 5);
}

TEST_F(SaveRules, SaveDataWritesWithoutRegisteringAndIgnoresNull) {
    Start();
    AlphaDTO direct;
    direct.Value = 9;
    _save.SaveData(&direct);
    // The type is spelled out because it cannot be deduced from nullptr.
    _save.SaveData<AlphaDTO>(nullptr);
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"AlphaDTO"});
    EXPECT_EQ(nlohmann::ordered_json::parse(_store->Texts["AlphaDTO"])["Value"], 9);
}

// Deferred changes wait until a minute of real time has passed since the last write of any record.
TEST_F(SaveRules, FlushLoopWritesDeferredChangesOnceAMinuteHasPassedSinceTheLastWrite) {
    // Created before Start, so it is in place when Init runs. RunUntil takes a point in time and
    // not a length: 10.0 and then 59.5 is a step of 49.5 seconds.
    FrameLoop loop;
    Start();
    loop.RunUntil(10.0);
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    // The mark came at 10 s, but the minute counts from the start, as nothing has been written
    // yet. The write is therefore due at about 60 s and not at 70 s.
    loop.RunUntil(59.5);
    EXPECT_TRUE(_store->Writes.empty());
    loop.RunUntil(62.0);
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"AlphaDTO"});

    // The write at about 60 s restarts the minute for every record.
    loop.RunUntil(70.0);
    _save.MarkDirty("BetaDTO", SavePriority::Deferred);
    // The first write fell between 59.5 and 62 s, so the next is due between 119.5 and 122 s.
    // Checking at 119 and 123 s leaves room for the exact frame.
    loop.RunUntil(119.0);
    EXPECT_EQ(_store->WriteCount("BetaDTO"), 0);
    loop.RunUntil(123.0);
    EXPECT_EQ(_store->WriteCount("BetaDTO"), 1);

    // With nothing dirty the loop writes nothing.
    loop.RunUntil(300.0);
    // One write for Alpha and one for Beta, with nothing added in the three minutes since.
    EXPECT_EQ(_store->Writes.size(), 2u);
}

TEST_F(SaveRules, AnImmediateWriteRestartsTheMinuteForDeferredChangesOfOtherRecords) {
    FrameLoop loop;
    Start();
    loop.RunUntil(50.0);
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    loop.RunUntil(55.0);
    // Moves the next deferred write to 55 + 60 = 115 s, which the checks at 114.5 and 117 s
    // enclose. Frequent immediate writes can thus hold deferred ones back.
    _save.MarkDirty("GammaDTO", SavePriority::Immediate);
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"GammaDTO"});
    loop.RunUntil(114.5); // would have been written at 60 s without the immediate write
    EXPECT_EQ(_store->WriteCount("AlphaDTO"), 0);
    loop.RunUntil(117.0);
    EXPECT_EQ(_store->WriteCount("AlphaDTO"), 1);
    EXPECT_EQ(_store->WriteCount("GammaDTO"), 1);
}

TEST_F(SaveRules, DirtyRecordsAreWrittenWhenTheAppPausesOrQuits) {
    Engine::SceneManager scenes;
    // Must come before Start, so that Init finds a scene manager to attach its pause and quit hook
    // to.
    Engine::SceneManager::SetCurrent(&scenes);
    Start();
    _save.MarkDirty("BetaDTO", SavePriority::Deferred);
    scenes.BroadcastPause(false); // coming back writes nothing
    EXPECT_TRUE(_store->Writes.empty());
    scenes.BroadcastPause(true);
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"BetaDTO"});
    _save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    scenes.BroadcastQuit();
    // Beta was clean after the pause and is not written again on quitting; the list grows by Alpha
    // alone.
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"BetaDTO", "AlphaDTO"}));
    // The hook survives scene loads: it sits under the kept root.
    EXPECT_NE(scenes.FindByPath("SaveLoadSystem"), nullptr);
    // The manager is a local of this test, so the global pointer to it has to be cleared before it
    // goes out of scope.
    Engine::SceneManager::SetCurrent(nullptr);
}

TEST(SaveFiles, OneJsonFilePerRecordInSaveDataPrettyPrintedWithThePreviousKept) {
    TestSupport::TempFolder data;
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(data.Path()));
    save.Init();
    EXPECT_TRUE(std::filesystem::is_directory(data / "SaveData")); // made before anything is written
    auto beta = std::make_shared<BetaDTO>();
    save.Register(beta);
    // Registering a record does not save it; a file appears with its first write.
    EXPECT_TRUE(std::filesystem::is_empty(data / "SaveData"));

    beta->Ticks = 638'512'345'678'901'234;
    save.MarkDirty("BetaDTO", SavePriority::Immediate);
    beta->Ticks = 5;
    save.MarkDirty("BetaDTO", SavePriority::Immediate);

    // The whole text is compared, so the two-space indent and the final newline are part of the
    // format. The backup holds the first value with all 18 digits.
    EXPECT_EQ(ReadFile(data / "SaveData" / "BetaDTO.json"), "{\n  \"Ticks\": 5\n}\n");
    EXPECT_EQ(ReadFile(data / "SaveData" / "BetaDTO.json.bak"), "{\n  \"Ticks\": 638512345678901234\n}\n");
    auto loaded = save.LoadData<BetaDTO>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Ticks, 5);
}

TEST(SaveFiles, AfterDeleteAllNothingIsWrittenAndTheFolderStaysGone) {
    TestSupport::TempFolder data;
    Engine::SceneManager scenes;
    Engine::SceneManager::SetCurrent(&scenes);
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(data.Path()));
    save.Init();
    auto alpha = std::make_shared<AlphaDTO>();
    save.Register(alpha);
    save.MarkDirty("AlphaDTO", SavePriority::Immediate);
    // Makes sure there is something to delete, or the checks after DeleteAll would pass for no
    // reason.
    ASSERT_TRUE(std::filesystem::exists(data / "SaveData" / "AlphaDTO.json"));

    // Leaves a change waiting, so that a later flush, pause or quit would bring the folder back if
    // DeleteAll kept it.
    save.MarkDirty("AlphaDTO", SavePriority::Deferred);
    save.DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(data / "SaveData"));

    // From here each way to write is tried once more: an immediate mark, a newly registered
    // record, a flush, a pause and a quit. DeleteAll shuts the system for writing, not just the
    // records it knew.
    save.MarkDirty("AlphaDTO", SavePriority::Immediate);
    save.Register(std::make_shared<GammaDTO>());
    save.MarkDirty("GammaDTO", SavePriority::Immediate);
    save.FlushAll();
    scenes.BroadcastPause(true);
    scenes.BroadcastQuit();
    EXPECT_FALSE(std::filesystem::exists(data / "SaveData"));
    EXPECT_FALSE(save.LoadData<AlphaDTO>().has_value());
    Engine::SceneManager::SetCurrent(nullptr);
}

namespace {

class CounterDTO : public SaveRecord<CounterDTO> {
public:
    std::int32_t Count = 0;
    template <class V>
    void Visit(V& v) {
        v("Count", Count);
    }
};

class CounterSystem : public PersistentSystem<CounterDTO> {
public:
    void Init() override {}
    void Add() {
        // The change goes straight into the bound record, which the save system cannot notice;
        // without the mark it would not reach the disk.
        ++_data->Count;
        MarkDirty(SavePriority::Deferred);
    }
    int Count() const { return _data->Count; }

protected:
    // Seeds 100 so that a default made here can be told from a plain CounterDTO, which starts at
    // 0.
    CounterDTO CreateDefault() override {
        CounterDTO seeded;
        seeded.Count = 100;
        return seeded;
    }
};

} // namespace

TEST(SaveFiles, PersistentSystemStartsFromItsDefaultAndWritesOnlyWhenMarked) {
    TestSupport::TempFolder data;
    {
        // The inner scope ends the first system and its counter before the second pair is made, as
        // a restart of the program would.
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(data.Path()));
        save.Init();
        CounterSystem counter;
        counter.BindSave(save);
        EXPECT_EQ(counter.Count(), 100);
        EXPECT_FALSE(std::filesystem::exists(data / "SaveData" / "CounterDTO.json"));
        counter.Add();
        save.FlushAll();
    }
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(data.Path()));
    save.Init();
    CounterSystem counter;
    counter.BindSave(save);
    // 101 is the default of 100 plus one Add. Had the second system missed the file, it would show
    // 100 again.
    EXPECT_EQ(counter.Count(), 101);
}
