/*
 * Plays whole dungeon runs against a real battle world and checks how they end: cleared, failed or
 * aborted. Each run is entered through the dungeon system, its loop is bound to the battle, and
 * frames then move enemies and let the loop request spawns. Counters subscribed to the loop and
 * the system record ends, exits and spawns, so a test can show that an outcome is reported exactly
 * once. Damage given between frames takes effect on the loop in the next frame, which is why a
 * frame follows each kill.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "InGame/Battle/DungeonSkillLoop.hpp"
#include "InGame/Battle/DungeonUnitLoop.hpp"
#include "game/battle/BattleFixture.hpp"
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EDungeonType;

namespace {

// A quarter second is exact in binary, so frames add up to intervals such as 0.5 without rounding
// and the frame numbers worked out in the tests hold.
constexpr float Frame = 0.25f;

// The skill dungeon far from the hero (nothing there is ever shot), with a short path of
// `pathLength` units, two lives and `count` enemies of level row 1001.
std::map<std::string, Json> SkillDungeon(int count, float interval = 0.5f, float pathLength = 1.0f) {
    // The shipped tables are the base and only the fields set here change, so the other values of
    // the config and of the row stay as the game has them.
    Json config = World::Shipped("Config/DungeonSkillConfig");
    config["StartLife"] = 2;
    config["SpawnInterval"] = interval;
    config["PathCorners"] =
        Json::array({{{"x", 40.0}, {"y", 0.0}, {"z", 0.0}}, {{"x", 40.0}, {"y", pathLength}, {"z", 0.0}}});
    Json table = World::Shipped("TableDatas/Dungeon_SkillTable");
    table["dataList"][0]["EnemyCount"] = count;
    return {{"Config/DungeonSkillConfig", config}, {"TableDatas/Dungeon_SkillTable", table}};
}

// A battle world fighting a dungeon run entered through the dungeon system.
struct DungeonRun {
    // The battle is built in the initializer list because the body already looks up systems in its
    // world. The subscriptions capture this, so a run must stay where it was constructed and not
    // be copied or moved.
    explicit DungeonRun(EDungeonType type, std::map<std::string, Json> overrides = {})
        : battle(std::move(overrides)) {
        auto& dungeons = World::Get<DungeonSystem>();
        // A fatal assertion cannot be used in a constructor, so a refused entry is only recorded
        // here and the test carries on.
        EXPECT_TRUE(dungeons.TryEnter(type));
        // Entering comes first, as the loop bound here is that of the run just entered; binding is
        // what lets the battle's frames drive it.
        battle.Ctx->Bind(dungeons.RuntimeLoop(), false);
        dungeons.RuntimeLoop().OnLoopEnded.Subscribe([this](bool success) { ends.push_back(success); });
        dungeons.OnDungeonExited.Subscribe([this](int, bool) { ++exits; });
        dungeons.RuntimeLoop().OnEnemySpawnRequested.Subscribe([this](int, Engine::Vec2) { ++spawns; });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) battle.Ctx->Frame(Frame, Frame);
    }
    DungeonSkillLoop& Skill() { return World::Get<DungeonSystem>().SkillLoop(); }

    Battle battle;
    std::vector<bool> ends;
    int exits = 0;
    int spawns = 0;
};

} // namespace

TEST(DungeonSkillLoop, RequestsAtMostOneEnemyPerTickAtTheFirstCorner) {
    // 0.5 s frames against 0.75 s: the timer goes 0.5, 1.0 -> 0.25, 0.75 -> 0, 0.5, 1.0 -> 0.25 ...
    Battle battle(SkillDungeon(20, 0.75f));
    // The loop is entered but not bound to the battle, so its requests create no enemies and the
    // test alone feeds it time.
    ASSERT_TRUE(World::Get<DungeonSystem>().TryEnter(EDungeonType::SkillDungeon));
    DungeonSkillLoop& loop = World::Get<DungeonSystem>().SkillLoop();
    std::vector<int> ticks;
    int tick = 0;
    loop.OnEnemySpawnRequested.Subscribe([&](int id, Engine::Vec2 at) {
        ticks.push_back(tick);
        EXPECT_EQ(id, 5001);
        EXPECT_EQ(at, (Engine::Vec2{40.0f, 0.0f}));
    });
    // The loop counts with the outer variable, which the subscriber reads by reference to note the
    // tick of each request.
    for (tick = 1; tick <= 8; ++tick) loop.Tick(0.5f);
    // A separate temporary loop takes the bad id, so the run under test keeps its timer.
    EXPECT_THROW(DungeonSkillLoop().Init(999999), std::runtime_error) << "a missing row is a data error";
    EXPECT_EQ(ticks, (std::vector<int>{2, 3, 5, 6, 8}));
    // A long frame leaves the excess in the timer: the next frames catch up one enemy each.
    ticks.clear();
    // The timer stood at 0.25 after the eighth tick: 3.25 pays for one request and leaves 2.5,
    // then 2.5625 leaves 1.8125 and 1.875 leaves 1.125. Each tick requests one enemy however much
    // time is stored.
    loop.Tick(3.0f);
    EXPECT_EQ(ticks.size(), 1u);
    loop.Tick(0.0625f);
    loop.Tick(0.0625f);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST(DungeonSkillLoop, LeaksCostLivesAndTheLastLifeFailsTheRunOnce) {
    DungeonRun run(EDungeonType::SkillDungeon, SkillDungeon(5));
    std::vector<int> lives;
    run.Skill().OnLifeChanged.Subscribe([&](int life) { lives.push_back(life); });
    // With a 0.5 s interval the requests come in frames 2, 4, 6 and 8, and an enemy needs five
    // more frames for the path. The leaks in frames 7 and 9 take both lives, so most of the 40
    // frames run after the end and would expose a second report.
    run.Frames(40);
    EXPECT_EQ(lives, (std::vector<int>{1, 0}));
    EXPECT_EQ(run.ends, std::vector<bool>{false});
    EXPECT_EQ(run.exits, 1);
    EXPECT_EQ(run.Skill().Kills(), 0);
    EXPECT_TRUE(run.battle.Ctx->Enemies().empty()) << "a failed run clears the field";
    const int spawnsAtEnd = run.spawns;
    run.Frames(8);
    EXPECT_EQ(run.spawns, spawnsAtEnd) << "no spawn after the end";
    auto& dungeons = World::Get<DungeonSystem>();
    EXPECT_FALSE(dungeons.IsInDungeon());
    // The failure is left behind for a later reader to collect, and the level stays at 1 because
    // only a clear raises it.
    EXPECT_TRUE(dungeons.TryConsumePendingFail());
    EXPECT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Level(), 1);
}

TEST(DungeonSkillLoop, KillsReachingTheCountClearAndPayTheRow) {
    // The 30-unit path keeps both enemies walking for the whole test, so no leak can interfere
    // with the kills.
    DungeonRun run(EDungeonType::SkillDungeon, SkillDungeon(2, 0.25f, 30.0f));
    auto& currency = World::Get<CurrencySystem>();
    const auto before = currency.Get(Enums::ECurrencyType::SkillStone);
    // Requests come in frames 1 and 2; the third frame shows that the count of two is not
    // exceeded.
    run.Frames(3);
    ASSERT_EQ(run.battle.Ctx->Enemies().size(), 2u);
    for (EnemyEntity* e : run.battle.Ctx->Enemies()) e->Apply({100000.0f});
    run.Frames(1);
    EXPECT_EQ(run.Skill().Kills(), 2);
    EXPECT_EQ(run.ends, std::vector<bool>{true});
    EXPECT_EQ(run.exits, 1);
    EXPECT_EQ(currency.Get(Enums::ECurrencyType::SkillStone), before + 50);
    EXPECT_EQ(World::Get<DungeonSystem>().Get(EDungeonType::SkillDungeon)->Level(), 2);
}

TEST(DungeonSkillLoop, ARunWhoseEnemiesAllLeftEndsClearedWhileLivesRemain) {
    // One enemy leaks, the other is killed: the kills can never reach the count.
    DungeonRun run(EDungeonType::SkillDungeon, SkillDungeon(2, 0.25f, 1.0f));
    // Both enemies are out after two frames. The second is killed at once, while the first walks
    // on and leaks in frame 6, costing one of the two lives.
    run.Frames(2);
    ASSERT_EQ(run.battle.Ctx->Enemies().size(), 2u);
    run.battle.Ctx->Enemies().back()->Apply({100000.0f});
    run.Frames(12);
    EXPECT_EQ(run.Skill().Life(), 1);
    EXPECT_EQ(run.Skill().Kills(), 1);
    // One kill out of two still counts as a clear: what decides is that no enemy remains to come
    // and a life is left.
    EXPECT_EQ(run.ends, std::vector<bool>{true});
    EXPECT_EQ(run.exits, 1);
}

TEST(DungeonSkillLoop, ALeakOnTheLastLifeInTheStepOfAKillFailsWithoutReportingTheKill) {
    // A 0.25 s frame moves an enemy 0.22 along the 1-unit path: enemy n (requested after the
    // step of frame n) leaks in frame n + 5. Frame 6 costs the first life, frame 7 the last.
    DungeonRun run(EDungeonType::SkillDungeon, SkillDungeon(3, 0.25f, 1.0f));
    std::vector<int> kills;
    run.Skill().OnKillsChanged.Subscribe([&](int k) { kills.push_back(k); });
    run.Frames(6);
    ASSERT_EQ(run.Skill().Life(), 1);
    ASSERT_EQ(run.battle.Ctx->Enemies().size(), 2u);
    // The third enemy dies in the step where the second leaks.
    run.battle.Ctx->Enemies().back()->Apply({100000.0f});
    run.Frames(1);
    EXPECT_EQ(run.Skill().Life(), 0);
    EXPECT_EQ(run.ends, std::vector<bool>{false});
    EXPECT_TRUE(kills.empty()) << "no kill reported after the failure";
    EXPECT_EQ(run.exits, 1);
    EXPECT_TRUE(run.battle.Ctx->Enemies().empty()) << "the field is cleared once the step returns";
    run.Frames(4);
    EXPECT_EQ(run.spawns, 3);
}

TEST(DungeonSkillLoop, AbortFailsTheRunAndASecondAbortDoesNothing) {
    DungeonRun run(EDungeonType::SkillDungeon, SkillDungeon(5, 0.25f, 30.0f));
    run.Frames(3);
    auto& dungeons = World::Get<DungeonSystem>();
    dungeons.AbortRuntimeLoop();
    dungeons.AbortRuntimeLoop();
    // Calling the loop directly goes past the system, so the loop itself must also ignore an abort
    // once it has ended.
    run.Skill().Abort();
    EXPECT_EQ(run.ends, std::vector<bool>{false});
    EXPECT_EQ(run.exits, 1);
    // No frame has run since the abort, so the field is cleared within the call when it comes from
    // outside a battle step.
    EXPECT_TRUE(run.battle.Ctx->Enemies().empty());
    EXPECT_FALSE(dungeons.IsInDungeon());
}

TEST(DungeonUnitLoop, OneEnemyAtTheSpawnPointAndItsDeathClears) {
    DungeonRun run(EDungeonType::UnitDungeon);
    // One and a half seconds pass without a second request while the first enemy lives.
    run.Frames(6);
    EXPECT_EQ(run.spawns, 1);
    ASSERT_EQ(run.battle.Ctx->Enemies().size(), 1u);
    run.battle.Ctx->Enemies().front()->Apply({1.0e9f});
    run.Frames(1);
    EXPECT_EQ(run.ends, std::vector<bool>{true});
    auto& dungeons = World::Get<DungeonSystem>();
    EXPECT_EQ(dungeons.Get(EDungeonType::UnitDungeon)->Level(), 2);
    EXPECT_TRUE(run.battle.GetWorld().Exists("DungeonDTO")) << "settled runs are written at once";
    // The close button after the end changes nothing.
    dungeons.AbortRuntimeLoop();
    dungeons.UnitLoop().Abort();
    EXPECT_EQ(run.ends.size(), 1u);
    EXPECT_EQ(run.exits, 1);
    // The rewards are still waiting after the late aborts, which shows that these did not discard
    // them.
    std::vector<Reward> rewards;
    EXPECT_TRUE(dungeons.TryConsumePendingRewards(rewards));
}

TEST(DungeonSkillLoop, TheHeroShotDownMidStepEndsTheRunOnceAndRetiresEachShotOnce) {
    // The 10 s interval keeps the loop from requesting an enemy during the three frames, so the
    // shooter is the only one on the field.
    DungeonRun run(EDungeonType::SkillDungeon, SkillDungeon(5, 10.0f, 30.0f));
    run.Frames(1);
    BattleController& ctx = *run.battle.Ctx;
    // This enemy is put in directly, not requested by the loop, and stands at the end of the list
    // right after the call.
    ctx.SpawnEnemy(Normal, {0.0f, 4.0f});
    EnemyEntity& shooter = *ctx.Enemies().back();
    for (int i = 0; i < 3; ++i) {
        // A fresh launch is made for each shot because it is moved into the call. All three shots
        // start together at the same target with huge damage, so others are still in play when one
        // brings the hero down.
        ProjectileLaunch launch;
        launch.ProjectileId = 100;
        ctx.Projectiles().SpawnProjectile(shooter, run.battle.Hero(), 1.0e7f, false, std::move(launch));
    }
    run.Frames(2);
    EXPECT_EQ(run.ends, std::vector<bool>{false});
    EXPECT_EQ(run.exits, 1);
    EXPECT_TRUE(ctx.Projectiles().Active().empty());
    EXPECT_TRUE(ctx.Enemies().empty());
}
