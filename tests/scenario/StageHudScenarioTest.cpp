/*
 * Plays the stage scene in-process and holds its HUD against the systems behind it: labels, wave
 * banners, speed button, boss skip, progress marker and dungeon results. Tests that need a certain
 * wave seed the save before Enter, while the hero is strengthened afterwards, on the live systems.
 * The banner timing tests rest on PlayToWaveEnd, which listens to the stage events, samples the
 * HUD frame by frame and returns what it saw. An ad's outcome is scripted before the tap that may
 * ask for it, and real-time waits let ads, tweens and toasts run their course.
 */
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/EStatType.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Popup/FastForwardPopup.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "UIs/Scene/StageHUD.hpp"
#include "UIs/Scene/StageProgressBar.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "anim/Animator.hpp"
#include "app/Time.hpp"
#include "render/Sprite.hpp"
#include "support/GameSession.hpp"
#include "support/SaveFolder.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/Screenshots.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Brimhold;
using TestSupport::GameSession;
using TestSupport::MeanLuma;
using TestSupport::ShotDir;
using UI::StageHUD;

namespace {

constexpr const char* Hud = "Canvas/StageHUD";

// Writes the progress save that the session starts from, so it has to run before Enter.
// BossSkipUsed is false here, which leaves the skip unspent when bossEncountered is set.
void SeedStage(const std::filesystem::path& dataDir, int level, int wave, bool bossEncountered = false) {
    TestSupport::SaveFolder(dataDir).WriteSave(
        "StageProgressDTO",
        {{"Level", level}, {"Wave", wave}, {"BossEncountered", bossEncountered}, {"BossSkipUsed", false}});
}

// A hero no wave can stand against, so waves clear as fast as their spawns come.
void Overpower() {
    // Reaches the hero through the registry, so a session must already be running.
    const auto& modifier = SystemRegistry::Get<LoadoutSystem>().Hero().Modifier();
    modifier->Add(Enums::EStatType::AttackDamage, Enums::EModifierType::Add, 1.0e7f);
    modifier->Add(Enums::EStatType::Health, Enums::EModifierType::Add, 1.0e9f);
}

std::string TextAt(GameSession& game, const std::string& path) {
    Engine::Node* node = game.Find(path);
    // A placeholder instead of a null access lets the failed comparison say what was missing.
    if (!node) return "<no " + path + ">";
    auto* label = node->GetComponent<Engine::Label>();
    return label ? label->Text() : "<no label>";
}

// A missing node counts as inactive, so a false result alone does not prove that the node exists.
bool Active(GameSession& game, const std::string& path) {
    Engine::Node* node = game.Find(path);
    return node && node->ActiveInHierarchy();
}

// Looks the animator up on each call, because loading a scene builds a new HUD and a kept
// reference would dangle. The node and its component must exist; there is no null check.
Engine::Animator& Banner(GameSession& game) {
    return *game.Find(std::string(Hud) + "/OBJ_Anim")->GetComponent<Engine::Animator>();
}

// What the player sees at one wave's end, and how long the field then stands still.
struct WaveEnd {
    bool success = false;
    std::string banner;  // the next wave's numbers in the banner
    std::string state;   // the banner animator's state a frame later
    int heldFrames = -1; // frames from the wave's end to the next wave's start
    // Starts true because the samples are and-ed into it: one frame without loading turns it false
    // for good.
    bool loadingMeanwhile = true;
};

// Plays frames until the next wave end and the wave start that follows it.
WaveEnd PlayToWaveEnd(GameSession& game, int maxFrames = 60 * 240) {
    auto& stage = SystemRegistry::Get<StageSystem>();
    WaveEnd seen;
    // Both handlers run inside RunFrame and so see the index of the current frame. An end in frame
    // 100 and a start in frame 145 give a hold of 45.
    int frame = 0, endedAt = -1;
    // The HUD subscribed first, so it has written its banner when this runs.
    auto ended = stage.OnWaveEnded.SubscribeScoped([&](int, bool success) {
        seen.success = success;
        seen.banner = TextAt(game, std::string(Hud) + "/OBJ_Anim/RECT_Banner/LBL_AnimStage");
        endedAt = frame;
    });
    // Both subscriptions are scoped because their handlers capture locals by reference; they must
    // not outlive this call.
    auto started = stage.OnWaveStarted.SubscribeScoped([&] {
        // Ignores a start that comes before any wave end, and keeps the first one after it.
        if (endedAt >= 0 && seen.heldFrames < 0) seen.heldFrames = frame - endedAt;
    });
    // The default limit is 14400 frames, 240 seconds at 60 frames a second. If it runs out,
    // heldFrames can still be -1, and the callers' timing checks then fail.
    for (; frame < maxFrames && seen.heldFrames < 0; ++frame) {
        game.App().RunFrame();
        if (endedAt >= 0 && frame == endedAt + 1) seen.state = Banner(game).CurrentStateName();
        // Samples only the frames in between: the frame of the end is skipped by the index, and
        // the frame of the next start because heldFrames is set by then.
        if (endedAt >= 0 && frame > endedAt && seen.heldFrames < 0) seen.loadingMeanwhile &= stage.IsLoading;
    }
    return seen;
}

// Frames a banner of `length` game seconds holds the field at `speed`: one frame, then half of it.
int HoldFrames(float length, float speed) {
    // Adding 0.5 before the cast rounds to the nearest frame. A banner of 2 seconds holds 1 + 60 =
    // 61 frames at speed 1 and 1 + 30 = 31 at speed 2.
    return 1 + static_cast<int>(length * 0.5f / speed * 60.0f + 0.5f);
}

} // namespace

using StageHudScenario = TestSupport::InGameScenario;

TEST_F(StageHudScenario, TheLabelsAndTheBannersNameTheWaveThatComesNext) {
    SeedStage(data.Path(), 2, 3);
    GameSession& game = Enter();
    EXPECT_EQ(TextAt(game, std::string(Hud) + "/LBL_Stage"), "2-3");
    EXPECT_EQ(TextAt(game, std::string(Hud) + "/LBL_StageName"), "녹슨 갱도");
    Overpower();
    auto& stage = SystemRegistry::Get<StageSystem>();

    // Forces a loss although the hero has just been made overwhelming. The failed wave is
    // replayed, so the banner and the wave index both stay at 3.
    stage.NotifyHeroDied(); // the battle reports the hero's fall at its next tick
    const WaveEnd fail = PlayToWaveEnd(game);
    EXPECT_FALSE(fail.success);
    EXPECT_EQ(fail.banner, "2-3");
    EXPECT_EQ(fail.state, StageHUD::FailTrigger);
    // One frame either way is allowed, since the hold is measured in whole frames between two
    // events.
    EXPECT_NEAR(fail.heldFrames, HoldFrames(StageHUD::FailLength, 1.0f), 1);
    EXPECT_TRUE(fail.loadingMeanwhile);
    EXPECT_EQ(stage.WaveIndex(), 3);

    const WaveEnd clear = PlayToWaveEnd(game);
    EXPECT_TRUE(clear.success);
    EXPECT_EQ(clear.banner, "2-4");
    EXPECT_EQ(clear.state, StageHUD::ClearTrigger);
    EXPECT_NEAR(clear.heldFrames, HoldFrames(StageHUD::ClearLength, 1.0f), 1);
    EXPECT_TRUE(clear.loadingMeanwhile);
    // PlayToWaveEnd returns on the very frame the next wave starts, so the label gets one more
    // frame before it is read.
    ASSERT_TRUE(game.Run("frames 1\n").ok);
    EXPECT_EQ(TextAt(game, std::string(Hud) + "/LBL_Stage"), "2-4");
}

TEST_F(StageHudScenario, TheLastWaveLeadsToTheNextStageAndDoubleSpeedHalvesTheHold) {
    // Wave 5 is the last of its stage, so a clear moves on to 3-1 and not to 2-6.
    SeedStage(data.Path(), 2, 5);
    GameSession& game = Enter();
    Overpower();
    const std::string speed = std::string(Hud) + "/BTN_Speed";
    ASSERT_TRUE(game.Run("ad show reward 1\ntap " + speed + "\nwait-real 1\n").ok);
    // Stops the test if the ad did not bring double speed, because the expected hold below is
    // worked out for 2.
    ASSERT_FLOAT_EQ(SystemRegistry::Get<StageSystem>().Speed(), 2.0f);

    const WaveEnd clear = PlayToWaveEnd(game);
    EXPECT_TRUE(clear.success);
    EXPECT_EQ(clear.banner, "3-1");
    EXPECT_NEAR(clear.heldFrames, HoldFrames(StageHUD::ClearLength, 2.0f), 1);
    ASSERT_TRUE(game.Run("frames 1\n").ok);
    EXPECT_EQ(TextAt(game, std::string(Hud) + "/LBL_Stage"), "3-1");
    EXPECT_EQ(TextAt(game, std::string(Hud) + "/LBL_StageName"), "광재 늪");
}

TEST_F(StageHudScenario, DoubleSpeedCostsAnAdAndGoingBackIsFree) {
    GameSession& game = Enter();
    auto& stage = SystemRegistry::Get<StageSystem>();
    auto& ui = SystemRegistry::Get<UISystem>();
    const std::string speed = std::string(Hud) + "/BTN_Speed";
    auto* icon = game.Find(speed + "/IMG_Icon")->GetComponent<Engine::Image>();
    const auto sprite = [](const char* name) {
        return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(std::string("Sprites/UIs/Hud/") +
                                                                          name);
    };
    // If both names gave the same picture, or both gave null, the icon checks below would prove
    // nothing.
    ASSERT_NE(sprite("Speed_1"), sprite("Speed_2"));
    EXPECT_EQ(icon->GetSprite(), sprite("Speed_1"));

    struct Step {
        const char* ad; // how the next ad ends, if one is shown
        float speedAfter;
        bool toast;
    };
    // x2 by a watched ad, back to x1 without one (a failing ad would stop it), then a failed ad.
    const std::vector<Step> steps = {
        {"reward", 2.0f, false}, {"fail", 1.0f, false}, {"fail", 1.0f, true}, {"close", 1.0f, true}};
    // The order matters, as each step starts from the speed the one before left: the first "fail"
    // meets speed 2 and needs no ad, the second meets speed 1 and asks for one.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ad);
        const std::size_t toastsBefore = ui.Toasts().size();
        ASSERT_TRUE(
            game.Run(std::string("ad show ") + step.ad + " 1\ntap " + speed + "\nwait-real 0.5\n").ok);
        EXPECT_FLOAT_EQ(stage.Speed(), step.speedAfter);
        // The stage's own speed and the engine's time scale are separate values and have to change
        // together.
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), step.speedAfter);
        EXPECT_EQ(icon->GetSprite(), sprite(step.speedAfter > 1.0f ? "Speed_2" : "Speed_1"));
        const auto toasts = ui.Toasts();
        ASSERT_EQ(toasts.size(), toastsBefore + (step.toast ? 1u : 0u));
        if (step.toast) {
            // The newest toast is at the back of the list.
            auto* toast = dynamic_cast<UI::ToastBase*>(toasts.back());
            ASSERT_NE(toast, nullptr);
            EXPECT_EQ(toast->Label()->LKey(), StageHUD::AdFailedKey);
        }
        // The wait also protects the next step's count: an old toast that ran out during its half
        // second would hide a new one.
        ASSERT_TRUE(game.Run("ad show reward\nwait-real 2.5\n").ok); // let the toasts go
    }
}

TEST_F(StageHudScenario, TheBossSkipIsOfferedOnceTheBossWasMetAndJumpsToTheBossPhase) {
    SeedStage(data.Path(), 2, 3, true);
    GameSession& game = Enter();
    auto& stage = SystemRegistry::Get<StageSystem>();
    const std::string boss = std::string(Hud) + "/BTN_Boss";
    // Phases count from zero. A stage already in its last phase would not offer the skip, and the
    // jump could not be seen.
    ASSERT_LT(stage.PhaseIndex(), stage.PhaseCount() - 1);
    EXPECT_TRUE(Active(game, boss));
    EXPECT_TRUE(Active(game, boss + "/OBJ_RetryBoss"));
    auto* bar = game.Find(std::string(Hud) + "/StageProgressBar/RECT_Background")
                    ->GetComponent<UI::StageProgressBar>();
    ASSERT_NE(bar, nullptr);
    // Checked before the tap so that the clash seen afterwards is known to come from the jump.
    EXPECT_FALSE(bar->Clashing());

    ASSERT_TRUE(game.Run("tap " + boss + "\nframes 2\n").ok);
    EXPECT_EQ(stage.PhaseIndex(), stage.PhaseCount() - 1);
    EXPECT_TRUE(stage.BossSkipUsed());
    EXPECT_FALSE(Active(game, boss)); // no skip from the boss phase itself
    // Reads the node's own flag, because with the button hidden the hierarchy check would be false
    // whatever this child's state is.
    EXPECT_FALSE(game.Find(boss + "/OBJ_RetryBoss")->ActiveSelf());
    EXPECT_TRUE(bar->Clashing());
    // Reads the file while the session is still running, so the spent skip must be saved right
    // away and not on quit.
    EXPECT_TRUE(
        TestSupport::SaveFolder(data.Path()).ReadJson("StageProgressDTO")["BossSkipUsed"].get<bool>());
}

TEST_F(StageHudScenario, TheHeroMarkerWalksPhaseByPhaseAndClashesOnTheLast) {
    SeedStage(data.Path(), 2, 3); // three phases: 0, 1/2, then the clash
    GameSession& game = Enter();
    Overpower();
    auto& stage = SystemRegistry::Get<StageSystem>();
    ASSERT_EQ(stage.PhaseCount(), 3);
    auto* bar = game.Find(std::string(Hud) + "/StageProgressBar/RECT_Background")
                    ->GetComponent<UI::StageProgressBar>();
    auto* duck = game.Find(std::string(Hud) + "/StageProgressBar/RECT_Background/RECT_Duck")
                     ->GetComponent<Engine::RectTransform>();
    std::vector<float> marks;
    for (int frame = 0; frame < 60 * 120 && marks.size() < 2; ++frame) {
        const int phase = stage.PhaseIndex();
        game.App().RunFrame();
        // The number of marks doubles as the phase still to be sampled: with none taken only phase
        // 0 qualifies, with one only phase 1. Comparing the phase before and after the frame
        // passes over a frame in which it changed.
        if (stage.PhaseIndex() == phase && phase == static_cast<int>(marks.size()) && !stage.IsLoading) {
            // Sample once the marker tween (0.35 s) has surely ended in this phase.
            ASSERT_TRUE(game.Run("wait-real 0.5\n").ok);
            // If the phase ended during the wait, the marker is already on its way to the next
            // place and the sample is dropped.
            if (stage.PhaseIndex() == phase) marks.push_back(duck->AnchoredPosition().x);
        }
    }
    ASSERT_EQ(marks.size(), 2u);
    // With three phases, phase 1 sits halfway along the track: for a StartX of 10 and an EndX of
    // 210 the marks are 10 and 110.
    const float track = bar->EndX() - bar->StartX();
    EXPECT_NEAR(marks[0], bar->StartX(), 0.5f);
    EXPECT_NEAR(marks[1], bar->StartX() + track * 0.5f, 0.5f);
    EXPECT_FALSE(bar->Clashing());
    for (int frame = 0; frame < 60 * 120 && stage.PhaseIndex() < 2; ++frame) game.App().RunFrame();
    ASSERT_EQ(stage.PhaseIndex(), 2);
    EXPECT_TRUE(bar->Clashing());
    // The clash loops for as long as the phase lasts: the marker swings between its rest and its
    // wind-up, never past the boss, in its third swing as in its first.
    ASSERT_TRUE(game.Run("wait-real 0.75\n").ok);
    // The extremes start beyond any real position, so the first sample replaces both. With no
    // sample at all, the two bounds below would pass, but the span check would fail.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 30 && stage.PhaseIndex() == 2; ++i) {
        ASSERT_TRUE(game.Run("frames 1\n").ok);
        const float x = duck->AnchoredPosition().x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // The rest position is ClashGap left of the boss, and the wind-up goes DefaultClashOffset
    // further left. With an EndX of 210, a gap of 20 and an offset of 30, the marker stays between
    // 160 and 190.
    EXPECT_LE(high, bar->EndX() - bar->ClashGap() + 0.01f);
    EXPECT_GE(low, bar->EndX() - bar->ClashGap() - UI::StageProgressBar::DefaultClashOffset - 0.01f);
    // Rules out a marker that stands still within the bounds. It asks for 80 percent of the swing
    // because whole frames can miss the exact turning points.
    EXPECT_GT(high - low, UI::StageProgressBar::DefaultClashOffset * 0.8f);
}

TEST_F(StageHudScenario, ALostDungeonRunPlaysTheFailBannerOnceOnReturn) {
    GameSession& game = Enter();
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    // The run has to be entered before the scene loads; loading the scene by hand does not enter
    // it.
    ASSERT_TRUE(dungeons.TryEnter(Enums::EDungeonType::UnitDungeon));
    game.App().GetScenes().LoadScene("Dungeon");
    // Closing the dungeon's HUD gives the run up, which counts as a loss and leads back to InGame.
    ASSERT_TRUE(game.Run("wait 1\ntap Canvas/DungeonUnitHUD/BTN_Close\nframes 2\nexpect-scene InGame\n").ok);
    EXPECT_EQ(Banner(game).CurrentStateName(), StageHUD::DungeonFailTrigger);
    EXPECT_EQ(game.Find(std::string(Hud) + "/OBJ_Anim/RECT_Banner/LBL_AnimTitle")
                  ->GetComponent<UI::Localizer>()
                  ->LKey(),
              "lkey_dungeon_fail");
    // A loss is told by the banner alone, with no reward popup on top.
    EXPECT_EQ(SystemRegistry::Get<UISystem>().GetTopPopup<UI::UIPopup>(), nullptr);

    game.App().GetScenes().LoadScene("InGame"); // a new HUD: the result was already shown
    ASSERT_TRUE(game.Run("frames 2\nexpect-scene InGame\n").ok);
    EXPECT_EQ(Banner(game).CurrentStateName(), StageHUD::IdleState);
}

TEST_F(StageHudScenario, AWonDungeonRunListsItsRewardsOnceOnReturn) {
    GameSession& game = Enter();
    // The modifiers sit on the LoadoutSystem's hero and not on a scene node, so they carry over
    // into the dungeon.
    Overpower();
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    ASSERT_TRUE(dungeons.TryEnter(Enums::EDungeonType::UnitDungeon));
    game.App().GetScenes().LoadScene("Dungeon");
    ASSERT_TRUE(game.Run("frames 2\nexpect-scene Dungeon\n").ok);
    // Allows 18000 frames, 300 seconds at 60 a second; the assertion after the loop tells a
    // finished run from a timeout.
    for (int i = 0; i < 60 * 300 && dungeons.IsInDungeon(); ++i) game.App().RunFrame();
    ASSERT_FALSE(dungeons.IsInDungeon());
    ASSERT_TRUE(game.Run("wait 5\nexpect-scene InGame\nwait-real 0.5\ndump-tree\n").ok);
    EXPECT_NE(game.Output().find("popup RewardClaimPopup"), std::string::npos);
    EXPECT_EQ(Banner(game).CurrentStateName(), StageHUD::IdleState);

    // The output grows over the session, so the second search starts at this length and cannot
    // match text from the first dump.
    const std::size_t before = game.Output().size();
    game.App().GetScenes().LoadScene("InGame");
    ASSERT_TRUE(game.Run("frames 2\nwait-real 0.5\ndump-tree\n").ok);
    EXPECT_NE(game.Output().find("open popups: 0", before), std::string::npos);
}

TEST_F(StageHudScenario, ASpeedAdThatEndsAfterItsHudIsGoneStillSwitchesTheSpeed) {
    GameSession& game = Enter();
    // There is no wait after the tap, so the ad is still pending when the scene is replaced on the
    // next line.
    ASSERT_TRUE(game.Run("ad show reward 1\ntap " + std::string(Hud) + "/BTN_Speed\n").ok);
    game.App().GetScenes().LoadScene("InGame"); // the HUD goes before the ad reports
    ASSERT_TRUE(game.Run("wait-real 0.5\nexpect-scene InGame\n").ok);
    EXPECT_FLOAT_EQ(SystemRegistry::Get<StageSystem>().Speed(), 2.0f);
    // Fetched only now, from the new HUD, which has to show a speed that was bought through the
    // old one.
    auto* icon = game.Find(std::string(Hud) + "/BTN_Speed/IMG_Icon")->GetComponent<Engine::Image>();
    EXPECT_EQ(icon->GetSprite(),
              SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>("Sprites/UIs/Hud/Speed_2"));
}

TEST_F(StageHudScenario, TheFastForwardPopupTogglesTheSpeedForAnAd) {
    GameSession& game = Enter();
    auto& stage = SystemRegistry::Get<StageSystem>();
    auto& ui = SystemRegistry::Get<UISystem>();
    const std::string watch = "FastForwardPopup/RECT_Panel/BTN_Watch";
    struct Step {
        const char* ad;
        float speedAfter;
        bool closes;
    };
    // Each watched ad flips 1 and 2; an ad that fails leaves the speed and the popup, with a toast.
    const std::vector<Step> steps = {{"reward", 2.0f, true}, {"fail", 2.0f, false}, {"reward", 1.0f, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ad);
        // A failed ad leaves the popup open, so the next step goes on with it and does not stack a
        // second one.
        if (!ui.GetTopPopup<UI::FastForwardPopup>()) {
            ASSERT_NE(ui.OpenPopup<UI::FastForwardPopup>(), nullptr);
        }
        const std::size_t toastsBefore = ui.Toasts().size();
        ASSERT_TRUE(game.Run(std::string("wait-real 0.3\nad show ") + step.ad + " 1\ntap " + watch +
                             "\nwait-real 0.5\n")
                        .ok);
        EXPECT_FLOAT_EQ(stage.Speed(), step.speedAfter);
        EXPECT_EQ(ui.GetTopPopup<UI::FastForwardPopup>() == nullptr, step.closes);
        // The flag covers both outcomes: a watched ad closes the popup without a toast, a failed
        // one keeps it and adds exactly one.
        EXPECT_EQ(ui.Toasts().size(), toastsBefore + (step.closes ? 0u : 1u));
        ASSERT_TRUE(game.Run("ad show reward\nwait-real 2.5\n").ok);
    }
    ASSERT_NE(ui.OpenPopup<UI::FastForwardPopup>(), nullptr);
    ASSERT_TRUE(game.Run("wait-real 0.3\ntap FastForwardPopup/RECT_Panel/BTN_Close\nwait-real 0.5\n").ok);
    EXPECT_EQ(ui.GetTopPopup<UI::FastForwardPopup>(), nullptr);
    // The last watched ad brought the speed back to 1, and leaving by the close button must not
    // flip it again.
    EXPECT_FLOAT_EQ(stage.Speed(), 1.0f);
}

TEST_F(StageHudScenario, TheInGameScreenShowsItsHudAndTheClearBannerOverTheField) {
    SeedStage(data.Path(), 2, 3, true);
    GameSession& game = Enter();
    const auto dir = ShotDir(data);
    const auto hud = dir / "ingame_hud.png";
    // An hour away fills the idle chest, so its button shows too.
    ASSERT_TRUE(game.Run("clock 3600\nwait 2\nscreenshot " + hud.string() + "\n").ok);
    EXPECT_TRUE(Active(game, std::string(Hud) + "/BTN_Reward"));
    Overpower();

    bool ended = false;
    // The subscription is scoped, so it must be kept in a variable; dropped at once, it would
    // never set the flag.
    auto watch =
        SystemRegistry::Get<StageSystem>().OnWaveEnded.SubscribeScoped([&](int, bool) { ended = true; });
    for (int i = 0; i < 60 * 120 && !ended; ++i) game.App().RunFrame();
    ASSERT_TRUE(ended);
    const auto banner = dir / "stage_banner.png";
    ASSERT_TRUE(game.Run("wait 0.4\nscreenshot " + banner.string() + "\n").ok);
    // The gold banner lights the field's centre, where the plain screen shows the dark mine.
    const float plain = MeanLuma(hud, 0.2f, 0.34f, 0.8f, 0.41f);
    // A black or unreadable plain shot must not get through, as almost any banner would then beat
    // 1.5 times its brightness.
    ASSERT_GT(plain, 0.0f);
    // Both shots are measured over the same rectangle, given as fractions of the picture: a plain
    // mean of 0.2 asks for more than 0.3 with the banner.
    EXPECT_GT(MeanLuma(banner, 0.2f, 0.34f, 0.8f, 0.41f), plain * 1.5f);
}
