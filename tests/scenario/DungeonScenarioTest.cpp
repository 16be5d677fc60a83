/*
 * Plays dungeon runs through the app's own frame loop, from the splash tap to the return to the
 * stage, and checks what each run leaves behind. Both tests start a session on a temporary data
 * folder, call TryEnter and then load the Dungeon scene directly. The parameterised test lets the
 * fight end by itself and accepts either outcome, so its checks on level, missions, rewards and
 * fail notice follow the flag sent by OnDungeonExited. The other test ends the run early with the
 * HUD's close button.
 */
#include "support/TempFolder.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "support/GameSession.hpp"
#include "app/Time.hpp"
#include "audio/AudioClip.hpp"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Brimhold;
using Enums::EDungeonType;
using TestSupport::GameSession;

namespace {

// The music is a fragment searched for in the clip's path, so a leading folder or file extension
// does not matter.
struct Case {
    EDungeonType type;
    const char* music;
};

} // namespace

// Entered as the info screen will: TryEnter, then the "Dungeon" scene. The run fights at speed 1
// with its music, settles once, and hands back to the stage at the speed the stage had.
// One game per process: each dungeon is its own case, so ctest runs it in a process of its own.
class DungeonScenario : public ::testing::TestWithParam<Case> {};

TEST_P(DungeonScenario, FightsSettlesAndReturnsToTheStage) {
    {
        const Case c = GetParam();
        // Declared before the session, so the folder object outlives it on destruction.
        TestSupport::TempFolder data;
        GameSession game(data.Path());
        ASSERT_TRUE(game.Run("wait 5\ntap SplashScene/BTN_Cover\nexpect-scene InGame\nwait 3\n").ok);
        auto& stage = SystemRegistry::Get<StageSystem>();
        auto& dungeons = SystemRegistry::Get<DungeonSystem>();
        // Must differ from the run's speed of 1: with the stage also at 1, the two later TimeScale
        // checks could not tell a switch and restore from no change.
        stage.SetSpeed(2.0f);
        ASSERT_FLOAT_EQ(Engine::Time::TimeScale(), 2.0f);
        // Later checks compare against these starting values: from level 1, a clear expects 2 and
        // a failure expects 1.
        const int levelBefore = dungeons.Get(c.type)->Level();
        auto& missions = SystemRegistry::Get<MissionSystem>();
        const int clearsBefore = missions.GetTotalCount(Enums::EMissionType::ClearDungeon);
        int exits = 0, restarts = 0;
        bool cleared = false;
        // The systems live for the process: these listeners must go with this case.
        const auto exited = dungeons.OnDungeonExited.Subscribe([&](int, bool ok) {
            ++exits;
            cleared = ok;
        });
        const auto started = stage.OnWaveStarted.Subscribe([&] { ++restarts; });

        ASSERT_TRUE(dungeons.TryEnter(c.type));
        game.App().GetScenes().LoadScene("Dungeon");
        ASSERT_TRUE(game.Run("frames 2\nexpect-scene Dungeon\n").ok);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        const auto bgm = SystemRegistry::Get<SoundSystem>().CurrentBgm();
        ASSERT_TRUE(bgm);
        EXPECT_NE(bgm->Path().generic_string().find(c.music), std::string::npos) << bgm->Path();

        // The cap of 36,000 frames turns a run that never ends into a failed assert instead of a
        // hang.
        for (int i = 0; i < 60 * 600 && dungeons.IsInDungeon(); ++i) game.App().RunFrame();
        ASSERT_FALSE(dungeons.IsInDungeon()) << "the run must end by itself";
        EXPECT_EQ(exits, 1);
        // The save file is demanded after a clear only; a failed run passes with or without it.
        EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveData" / "DungeonDTO.json") || !cleared);
        EXPECT_EQ(dungeons.Get(c.type)->Level(), levelBefore + (cleared ? 1 : 0));
        EXPECT_EQ(missions.GetTotalCount(Enums::EMissionType::ClearDungeon),
                  clearsBefore + (cleared ? 1 : 0));
        std::vector<Reward> rewards;
        // Exactly one of these two calls must return true, matching the outcome.
        EXPECT_EQ(dungeons.TryConsumePendingRewards(rewards), cleared);
        EXPECT_EQ(dungeons.TryConsumePendingFail(), !cleared);
        ASSERT_TRUE(game.Run("wait 5\nexpect-scene InGame\n").ok) << (cleared ? "cleared" : "failed");
        EXPECT_GE(restarts, 1) << "the stage restarts its current wave";
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.0f);
        // Both tracks in the case table contain "Dungeon", so its absence shows the run's music
        // was replaced.
        EXPECT_EQ(SystemRegistry::Get<SoundSystem>().CurrentBgm()->Path().generic_string().find("Dungeon"),
                  std::string::npos);
        dungeons.OnDungeonExited.Unsubscribe(exited);
        stage.OnWaveStarted.Unsubscribe(started);
    }
}

INSTANTIATE_TEST_SUITE_P(Dungeons, DungeonScenario,
                         ::testing::Values(Case{EDungeonType::SkillDungeon, "Sounds/BGM/Dungeon_00"},
                                           Case{EDungeonType::UnitDungeon, "Sounds/BGM/Dungeon_01"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Every type but SkillDungeon is named Unit; a third case needs its
                             // own name, since gtest rejects duplicates.
                             return info.param.type == EDungeonType::SkillDungeon ? std::string("Skill")
                                                                                  : std::string("Unit");
                         });

TEST(DungeonScenario, TheCloseButtonAbandonsTheRunAndTheHudGoesBack) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    ASSERT_TRUE(game.Run("wait 5\ntap SplashScene/BTN_Cover\nexpect-scene InGame\n").ok);
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    int fails = 0;
    const auto exited = dungeons.OnDungeonExited.Subscribe([&](int, bool ok) { fails += ok ? 0 : 1; });
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    game.App().GetScenes().LoadScene("Dungeon");
    // The scene draws headless too; BRIMHOLD_KEEP_SHOT keeps the picture for a look.
    const std::string shot = (data.Path() / "dungeon.png").string();
    // The result is asserted only after the copy and the unsubscribe, because a failing ASSERT
    // returns at once and would skip them.
    const auto result = game.Run("wait 3\nscreenshot " + shot +
                                 "\ntap Canvas/DungeonUnitHUD/BTN_Close\nframes 2\nexpect-scene InGame\n");
    if (const char* keep = std::getenv("BRIMHOLD_KEEP_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    dungeons.OnDungeonExited.Unsubscribe(exited);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(dungeons.IsInDungeon());
    EXPECT_EQ(dungeons.Get(EDungeonType::UnitDungeon)->Level(), 1);
}
