/*
 * Drives the stage system directly, with subscribers in place of the battle: they report spawns,
 * kills and the hero's death back to it. Most tests swap the shipped tables for one small stage of
 * two waves, so each spawn time and key can be worked out by hand. A tick is cut into steps, steps
 * request enemies and advance phases, and the end of a wave leaves the system waiting until it is
 * told to proceed or retreat. Saved progress, a failing save and the speed setting are checked on
 * the same system.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "app/Time.hpp"
#include "game/battle/BattleFixture.hpp"
#include "support/LogCapture.hpp"
#include "game/save/MemoryBackend.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;

namespace {

// The lists run in parallel: entry i of the ids has entry i of the counts and of the intervals.
// The key packs the place, so stage 1, wave 1, phase 2 gives 10102. An elite of 0 requests none.
Json Phase(int stage, int wave, int phase, std::vector<int> ids, std::vector<int> counts,
           std::vector<float> intervals, int elite = 0) {
    return {{"Id", stage * 10000 + wave * 100 + phase},
            {"Stage", stage},
            {"Wave", wave},
            {"Phase", phase},
            {"HpMultiplier", 1.0},
            {"AtkMultiplier", 1.0},
            {"EnemyIds", ids},
            {"EnemyCounts", counts},
            {"SpawnInterval", intervals},
            {"EliteId", elite}};
}

Json WaveRow(int stage, int wave) {
    // The same key scheme with phase 0: stage 1, wave 2 is 10200.
    return {{"Id", stage * 10000 + wave * 100},
            {"StageId", stage},
            {"Wave", wave},
            {"HpMultiplier", 1.0},
            {"AtkMultiplier", 1.0}};
}

// One stage of two waves: wave 1 has an elite phase (3 + 2 enemies) and a boss phase of 2.
std::map<std::string, Json> TwoWaves() {
    Json stages = World::Shipped("TableDatas/StageTable");
    // Keys and rows are cut together so they still match, and with one row left there is no stage
    // 2 to go on to.
    Json onlyFirst = {{"keyList", {stages["keyList"][0]}}, {"dataList", {stages["dataList"][0]}}};
    return {
        {"TableDatas/PhaseTable",
         ProgressTests::TableOf({Phase(1, 1, 1, {5001, 5003}, {3, 2}, {1.0f, 1.0f}, 6001),
                                 Phase(1, 1, 2, {5001}, {2}, {0.5f}), Phase(1, 2, 1, {5001}, {1}, {0.5f})})},
        {"TableDatas/WaveTable", ProgressTests::TableOf({WaveRow(1, 1), WaveRow(1, 2)})},
        {"TableDatas/StageTable", onlyFirst}};
}

EnemyEntity& MakeEnemy(EnemyEntity& e, StageSystem& stage) {
    // This enemy never enters a field; it only serves as the argument of a kill report, so one
    // object can stand for many kills.
    e.Init(5001, stage.Multiplier(), {}, 0.0);
    return e;
}

} // namespace

TEST(StageLoop, CutsFramesIntoStepsOfAtMostATenth) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    StageSystem& stage = World::Get<StageSystem>();
    std::vector<float> steps;
    stage.OnTick.Subscribe([&](float dt) { steps.push_back(dt); });
    // A frame of 0.25 becomes 0.1, 0.1 and 0.05. A remainder as small as the one in 0.1000005 must
    // not cost a step of its own, and zero or negative time runs none.
    const struct {
        float frame;
        std::vector<float> steps;
    } cases[] = {
        {0.25f, {0.1f, 0.1f, 0.05f}}, {0.1000005f, {0.1f}}, {0.1f, {0.1f}},
        {0.0625f, {0.0625f}},         {0.0f, {}},           {-1.0f, {}},
    };
    for (const auto& c : cases) {
        steps.clear();
        stage.Tick(c.frame);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.frame;
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], c.steps[i], 1e-6f) << c.frame;
    }
}

TEST(StageLoop, PhaseAdvancesOnceAllAreRequestedAndTheLastKillClearsTheWave) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start, TwoWaves());
    StageSystem& stage = World::Get<StageSystem>();
    std::vector<std::string> journal;
    // Reporting the spawn back is what raises the number of enemies alive.
    stage.OnEnemySpawnRequested.Subscribe([&](int id, Engine::Vec2) {
        journal.push_back("spawn " + std::to_string(id));
        stage.NotifyEnemySpawned();
    });
    stage.OnPhaseStarted.Subscribe([&] { journal.push_back("phase " + std::to_string(stage.PhaseIndex())); });
    stage.OnWaveEnded.Subscribe([&](int wave, bool ok) {
        journal.push_back("wave " + std::to_string(wave) + (ok ? " clear" : " fail"));
    });
    stage.OnLoopEnded.Subscribe([&](bool ok) { journal.push_back(ok ? "loop clear" : "loop fail"); });

    stage.Tick(0.5f); // the elite comes on the first step
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn 6001"}));
    // Now 1 s in, one full interval of both streams.
    stage.Tick(0.5f); // one interval: one of each stream
    stage.Tick(1.0f);
    // At 3 s only the first stream still has an enemy to give. With the elite, that makes 1 + 3 +
    // 2 = 6 requests.
    stage.Tick(1.0f); // the sixth request starts the boss phase while all six are alive
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn 6001", "spawn 5001", "spawn 5003", "spawn 5001",
                                                 "spawn 5003", "spawn 5001", "phase 1"}));
    EXPECT_EQ(stage.EnemiesAlive, 6);
    EXPECT_TRUE(stage.BossEncountered());

    // Two enemies at 0.5 s intervals need 1 s, so 8 are alive afterwards.
    stage.Tick(1.5f); // both boss-phase enemies requested
    journal.clear();
    EnemyEntity enemy;
    MakeEnemy(enemy, stage);
    // Every kill but the last one, outside a step; the last is reported inside the tick.
    for (int i = 0; i < 7; ++i) stage.NotifyEnemyKilled(enemy);
    const auto killLast = stage.OnTick.Subscribe([&](float) { stage.NotifyEnemyKilled(enemy); });
    stage.Tick(0.0625f);
    // Later ticks must not report kills with nobody left alive.
    stage.OnTick.Unsubscribe(killLast);
    // The clear is handled in the tick that reported the last kill, the wave before the loop.
    EXPECT_EQ(journal, (std::vector<std::string>{"wave 1 clear", "loop clear"}));
    EXPECT_TRUE(stage.IsAwaitingClear());

    std::vector<float> ticks;
    stage.OnTick.Subscribe([&](float dt) { ticks.push_back(dt); });
    stage.Tick(1.0f); // awaiting the HUD: no step runs
    EXPECT_TRUE(ticks.empty());
    stage.RetreatWave(); // not a fail: nothing happens to the record, the same wave restarts
    // After a plain clear this call would move on to wave 2; the retreat before it leaves the wave
    // at 1.
    stage.ProceedAfterClear();
    EXPECT_EQ(stage.WaveIndex(), 1);
}

TEST(StageLoop, AHeroDeathInTheStepBeatsTheClear) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start, TwoWaves());
    StageSystem& stage = World::Get<StageSystem>();
    stage.OnEnemySpawnRequested.Subscribe([&](int, Engine::Vec2) { stage.NotifyEnemySpawned(); });
    // The first phase needs 3 s for its requests, so the rest of this tick already belongs to the
    // boss phase.
    stage.Tick(4.0f); // phase 1 requested
    stage.Tick(1.0f); // boss phase requested: 8 alive
    EnemyEntity enemy;
    MakeEnemy(enemy, stage);
    // Leaves one of the eight alive for the step below.
    for (int i = 0; i < 7; ++i) stage.NotifyEnemyKilled(enemy);
    std::vector<bool> ends;
    stage.OnWaveEnded.Subscribe([&](int, bool ok) { ends.push_back(ok); });
    // The kill that would clear the wave is reported before the death, and the wave still has to
    // fail.
    stage.OnTick.Subscribe([&](float) {
        stage.NotifyEnemyKilled(enemy);
        stage.NotifyHeroDied();
    });
    stage.Tick(0.0625f);
    // Exactly one end is raised, with no clear before it.
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_TRUE(stage.IsAwaitingFail());
    EXPECT_TRUE(stage.CanSkipToBoss() || stage.PhaseIndex() == 1);
    stage.RetreatWave();
    EXPECT_EQ(stage.PhaseIndex(), 0);
    EXPECT_TRUE(stage.CanSkipToBoss()); // the boss phase was reached once
}

TEST(StageLoop, WaveKeysAdvanceWavesAndTheLastStageReplays) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start, TwoWaves());
    StageSystem& stage = World::Get<StageSystem>();
    EXPECT_FALSE(stage.IsLastWave()); // key 10200 exists
    int stageEnds = 0;
    stage.OnStageEnded.Subscribe([&] { ++stageEnds; });
    stage.OnEnemySpawnRequested.Subscribe([&](int, Engine::Vec2) {}); // nobody alive: phases clear at once
    // The two phases need 3 s and 1 s, so one tick of 10 s runs through both.
    stage.Tick(10.0f);
    ASSERT_TRUE(stage.IsAwaitingClear());
    stage.ProceedAfterClear();
    EXPECT_EQ(stage.WaveIndex(), 2);
    EXPECT_TRUE(stage.IsLastWave());                          // no key 10300
    EXPECT_EQ(world.ReadJson("StageProgressDTO")["Wave"], 2); // a new wave is saved at once
    stage.Tick(10.0f);
    ASSERT_TRUE(stage.IsAwaitingClear());
    // Raised when the last wave clears, before the call to proceed; the first wave's clear did not
    // raise it.
    EXPECT_EQ(stageEnds, 1);
    stage.ProceedAfterClear(); // no stage 2 row: stage 1 again from wave 1
    EXPECT_EQ(stage.Level(), 1);
    EXPECT_EQ(stage.WaveIndex(), 1);
}

TEST(StageLoop, ASavedLevelWithoutPhasesMovesToTheHighestPlayableOne) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start, TwoWaves());
    // Written before the stage system is first fetched, so that it loads this progress.
    world.WriteSave("StageProgressDTO",
                    {{"Level", 40}, {"Wave", 3}, {"BossEncountered", true}, {"BossSkipUsed", true}});
    // Also set up before the fetch, because the warning comes while the progress is loaded.
    TestSupport::LogCapture log;
    StageSystem& stage = World::Get<StageSystem>();
    EXPECT_EQ(stage.Level(), 1);
    // The saved wave 3 belonged to the other stage, so the move starts over at wave 1, while the
    // used boss skip is kept.
    EXPECT_EQ(stage.WaveIndex(), 1);
    EXPECT_TRUE(stage.BossSkipUsed());
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "[StageSystem] stage 40 has no phase rows; moved to stage 1"));
    stage.OnEnemySpawnRequested.Subscribe([&](int, Engine::Vec2) { stage.NotifyEnemySpawned(); });
    stage.Tick(0.0625f);
    EXPECT_FALSE(stage.IsAwaitingClear()); // a real wave, not an instant clear
}

TEST(StageLoop, TheWaveEndsEvenWhenItsSaveFails) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start, TwoWaves());
    StageSystem& stage = World::Get<StageSystem>();
    auto store = std::make_shared<SaveTests::MemoryBackend::Store>();
    // Writes under this key fail; the test and the backend share the store.
    store->FailingKeys.insert("CurrencyDTO");
    auto& save = World::Get<SaveLoadSystem>();
    save.SetBackend(std::make_unique<SaveTests::MemoryBackend>(store));
    // Leaves unsaved currency behind, so the save at the wave's end has something to fail on.
    World::Get<CurrencySystem>().Add(Enums::ECurrencyType::Gold, 5);
    TestSupport::LogCapture log;
    std::vector<bool> ends;
    stage.OnWaveEnded.Subscribe([&](int, bool ok) { ends.push_back(ok); });
    stage.OnTick.Subscribe([&](float) { stage.NotifyHeroDied(); });
    stage.Tick(0.0625f);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_TRUE(stage.IsAwaitingFail());
    // A failed write keeps the data marked as unsaved, so the change is not taken for stored.
    EXPECT_TRUE(save.IsDirty("CurrencyDTO"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "[StageSystem] saving at the wave's end failed"));
}

TEST(StageLoop, SpeedIsClampedAndRaisedOnlyOnChange) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    StageSystem& stage = World::Get<StageSystem>();
    std::vector<float> raised;
    stage.OnSpeedChanged.Subscribe([&](float v) { raised.push_back(v); });
    stage.SetSpeed(-3.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    stage.SetSpeed(2.0f);
    stage.SetSpeed(2.0f);
    // -3 is raised as the clamped 0, and the second call with 2 raises nothing.
    EXPECT_EQ(raised, (std::vector<float>{0.0f, 2.0f}));
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
}
