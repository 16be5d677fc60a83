/*
 * Lets the first stage play itself and checks that separate accounts of the same fight agree:
 * stage events, mission totals, forge stones, saved progress and analytics. Two tests run
 * in-process, where handlers on the stage events count or flag what happens while a script or a
 * frame loop moves time on. The seed test launches the executable twice in separate folders and
 * compares the saves left behind.
 */
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "support/GameSession.hpp"
#include "support/JsonLines.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace Brimhold;
using Enums::EMissionType;
using TestSupport::GameSession;

namespace {

nlohmann::ordered_json ReadSave(const std::filesystem::path& dataDir, const std::string& key) {
    return TestSupport::SaveFolder(dataDir).ReadJson(key);
}

// The game process itself, headless with a seed: what a player would leave behind.
nlohmann::ordered_json PlaySeeded(const std::filesystem::path& dataDir, int seed) {
    const std::string script = (dataDir / "play.txt").string();
    std::ofstream(script) << "wait 5\ntap SplashScene/BTN_Cover\nwait 150\n";
    const std::string command = std::string(BRIMHOLD_EXE) + " --headless --seed " + std::to_string(seed) +
                                " --data-dir " + dataDir.string() + " --script " + script +
                                " > /dev/null 2>&1";
    // A failed launch gives a null value, which the caller must reject before comparing, since two
    // failures would be equal.
    if (std::system(command.c_str()) != 0) return nullptr;
    return {{"stage", ReadSave(dataDir, "StageProgressDTO")},
            {"currency", ReadSave(dataDir, "CurrencyDTO")},
            {"missions", ReadSave(dataDir, "MissionDTO")["TotalCounts"]}};
}

} // namespace

TEST(StageScenario, StageOnePlaysByItselfAndPaysTheRewardsOfItsKills) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    ASSERT_TRUE(game.Run("wait 5\n").ok);
    auto& stage = SystemRegistry::Get<StageSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto& missions = SystemRegistry::Get<MissionSystem>();
    // Every normal kill's luck roll succeeds, so the stones follow from the kill counts alone.
    SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()->Add(Enums::EStatType::Luck,
                                                                Enums::EModifierType::Add, 1.0f);
    // Taken before the stage starts, so the later difference holds only what the fight paid.
    const int stonesBefore = wallet.Get(Enums::ECurrencyType::ForgeStone);
    int spawns = 0, clears = 0, fails = 0;
    // Subscribed before the tap that opens the stage, so the first wave is counted from its first
    // spawn.
    stage.OnEnemySpawnRequested.Subscribe([&](int, Engine::Vec2) { ++spawns; });
    stage.OnWaveEnded.Subscribe([&](int, bool ok) { ++(ok ? clears : fails); });

    ASSERT_TRUE(game.Run("tap SplashScene/BTN_Cover\nexpect-scene InGame\nwait 240\n").ok);
    EXPECT_GT(spawns, 10);
    EXPECT_GE(clears, 1); // the first wave falls to the hero's thrown weapon
    // This total includes elites and bosses, so the stone check only adds their extra pay. For 10
    // kills with 2 elites and 1 boss, that is 10 + 2 + 2 = 14, the same as 7 normal kills at 1,
    // two elites at 2 and one boss at 3.
    const int kills = missions.GetTotalCount(EMissionType::KillEnemy);
    const int elites = missions.GetTotalCount(EMissionType::KillElite);
    const int bosses = missions.GetTotalCount(EMissionType::KillBoss);
    EXPECT_GT(kills, 10);
    EXPECT_GE(bosses, 1);
    // Normal 1 (a sure luck roll now), elite 2, boss 3; every kill counts KillEnemy once.
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::ForgeStone) - stonesBefore, kills + elites + 2 * bosses);
    EXPECT_EQ(missions.GetTotalCount(EMissionType::ClearWave), clears);

    const auto progress = ReadSave(data.Path(), "StageProgressDTO");
    EXPECT_EQ(progress["Level"], stage.Level());
    EXPECT_EQ(progress["Wave"], stage.WaveIndex());
    // Holds only while play stays within stage one, as a new stage would start its waves again at
    // 1.
    EXPECT_EQ(progress["Wave"], 1 + clears); // each clear advanced a wave; fails replay theirs
    EXPECT_GE(SystemRegistry::Get<UnlockSystem>().GetProgress(Enums::EContentsCondition::Stage),
              UnlockSystem::StagePosition(1, stage.WaveIndex()));

    // Each wave end reached the analytics file, with the combat power.
    int clearEvents = 0, failEvents = 0;
    for (const auto& event : TestSupport::AnalyticsEvents(data.Path())) {
        // An event without a name gives an empty string, which matches neither prefix and is
        // skipped.
        const std::string name = event.value("name", "");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "wave_clear_1_3" passes, while a clear in stage 2 does not.
        const bool clear = name.rfind("wave_clear_1_", 0) == 0, fail = name.rfind("wave_fail_1_", 0) == 0;
        if (!clear && !fail) continue;
        EXPECT_TRUE(event.contains("params") && event["params"].contains("power")) << event.dump();
        ++(clear ? clearEvents : failEvents);
    }
    EXPECT_EQ(clearEvents, clears);
    EXPECT_EQ(failEvents, fails);
}

TEST(StageScenario, AHudGoneDuringItsWaitHandsNothingBack) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    ASSERT_TRUE(game.Run("wait 5\ntap SplashScene/BTN_Cover\nexpect-scene InGame\n").ok);
    auto& stage = SystemRegistry::Get<StageSystem>();
    bool leave = false;
    stage.OnWaveEnded.Subscribe([&](int, bool) { leave = true; });
    // Stops after the frame in which a wave ended, so the HUD is still in its wait when the scene
    // changes.
    for (int i = 0; i < 60 * 240 && !leave; ++i) game.App().RunFrame();
    ASSERT_TRUE(leave);
    EXPECT_TRUE(stage.IsLoading);
    game.App().GetScenes().LoadScene("Dungeon"); // the HUD goes with its scene
    ASSERT_TRUE(game.Run("wait 5\n").ok);
    // After five seconds the stage still waits for its answer, because the HUD that would have
    // given it is gone. Loading therefore stays on as well.
    EXPECT_TRUE(stage.IsAwaitingClear() || stage.IsAwaitingFail());
    EXPECT_TRUE(stage.IsLoading);
}

TEST(StageScenario, TheSameSeedPlaysTheSameFight) {
    // Each run gets its own folder; in a shared one the second would continue the first one's
    // save.
    TestSupport::TempFolder first, second;
    const auto a = PlaySeeded(first.Path(), 7);
    const auto b = PlaySeeded(second.Path(), 7);
    ASSERT_FALSE(a.is_null());
    EXPECT_EQ(a, b);
    // Two empty currency records would also be equal, so the text must be long enough to hold real
    // content.
    EXPECT_GT(a["currency"].dump().size(), 20u);
}
