#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Models/StaticData/DungeonConfig.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Popup/DungeonInfoPopup.hpp"
#include "UIs/Popup/DungeonListPopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Scene/DungeonSkillHUD.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/Screenshots.hpp"
#include "support/TempFolder.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace Brimhold;
using Enums::ECurrencyType;
using Enums::EDungeonType;
using TestSupport::EnterInGame;
using TestSupport::GameSession;
using TestSupport::LabelText;
using TestSupport::ShotDir;

namespace {

struct Dungeon {
    EDungeonType type;
    const char* card;  // the list's button
    const char* hud;   // the HUD of its run
    const char* other; // the HUD that stays asleep
    const char* sweep; // the info screen's sweep button
    const char* shot;  // kept for docs/screens (empty: taken elsewhere)
};

const Dungeon Skill{EDungeonType::SkillDungeon, "BTN_Skill",      "DungeonSkillHUD",
                    "DungeonUnitHUD",           "BTN_SkillSweep", "dungeon_skill_hud.png"};
const Dungeon Unit{EDungeonType::UnitDungeon, "BTN_Unit",      "DungeonUnitHUD",
                   "DungeonSkillHUD",         "BTN_UnitSweep", "dungeon_unit_hud.png"};

// Short names in the test list instead of the bytes of the pointers.
void PrintTo(const Dungeon& d, std::ostream* os) {
    *os << (d.type == EDungeonType::SkillDungeon ? "skill" : "unit");
}

std::string Name(const ::testing::TestParamInfo<Dungeon>& info) {
    return info.param.type == EDungeonType::SkillDungeon ? "Skill" : "Unit";
}

ECurrencyType KeyOf(EDungeonType type) {
    return SystemRegistry::Get<DungeonSystem>().Get(type)->Config()->RequiredCurrencyType();
}

int Held(ECurrencyType type) { return SystemRegistry::Get<CurrencySystem>().Get(type); }

// Gives exactly the keys a run of the dungeon asks for.
void HoldExactlyTheKey(EDungeonType type) {
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    const auto& config = *SystemRegistry::Get<DungeonSystem>().Get(type)->Config();
    wallet.Add(config.RequiredCurrencyType(),
               config.RequiredCurrencyAmount() - wallet.Get(config.RequiredCurrencyType()));
}

// Opens the list as the bottom bar's dungeon tab does and taps the dungeon's card.
void OpenInfo(GameSession& game, const Dungeon& d) {
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::DungeonListPopup>(), nullptr);
    const auto result = game.Run("wait-real 0.3\ntap DungeonListPopup/RECT_Panel/" + std::string(d.card) +
                                 "\nwait-real 0.3\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
}

std::string LastToastKey() {
    const auto toasts = SystemRegistry::Get<UISystem>().Toasts();
    if (toasts.empty()) return "<no toast>";
    auto* toast = dynamic_cast<UI::ToastBase*>(toasts.back());
    return toast && toast->Label() ? toast->Label()->LKey() : "<no text>";
}

// Clears the dungeon's current level as a finished run does (pays it, opens the sweep, levels up).
void ClearOnce(EDungeonType type) {
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    ASSERT_TRUE(dungeons.TryEnter(type));
    dungeons.Exit(true);
}

} // namespace

using DungeonScreensScenario = TestSupport::InGameScenario;

TEST_F(DungeonScreensScenario, TheListOpensTheInfoScreenOnlyWithTheKeyAndShowsTheLevel) {
    GameSession& game = Enter();
    auto& ui = SystemRegistry::Get<UISystem>();
    const auto key = KeyOf(EDungeonType::SkillDungeon);
    SystemRegistry::Get<CurrencySystem>().Add(key, -Held(key));

    ASSERT_NE(ui.OpenPopup<UI::DungeonListPopup>(), nullptr);
    const auto dir = ShotDir(data);
    auto result = game.Run("wait-real 0.3\nscreenshot " + (dir / "dungeon_list_popup.png").string() +
                           "\ntap DungeonListPopup/RECT_Panel/BTN_Skill\nwait-real 0.1\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(ui.GetPopup<UI::DungeonInfoPopup>(), nullptr);
    EXPECT_EQ(LastToastKey(), "lkey_not_enough_currency");
    // The third entry is not open: its button takes no tap.
    game.Line("tap DungeonListPopup/RECT_Panel/BTN_Lock");
    EXPECT_NE(ui.GetTopPopup<UI::DungeonListPopup>(), nullptr);

    HoldExactlyTheKey(EDungeonType::SkillDungeon);
    result = game.Run("wait-real 2.5\ntap DungeonListPopup/RECT_Panel/BTN_Skill\nwait-real 0.3\nscreenshot " +
                      (dir / "dungeon_info_popup.png").string() + "\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    auto* info = ui.GetTopPopup<UI::DungeonInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Type(), EDungeonType::SkillDungeon);
    const std::string panel = "DungeonInfoPopup/RECT_Panel/";
    EXPECT_EQ(LabelText(game, panel + "LBL_Level"), "1단계");
    EXPECT_EQ(LabelText(game, panel + "LBL_Mine"), "1");
    EXPECT_EQ(LabelText(game, panel + "LBL_Cost"), "/1");
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    const auto reward =
        dungeons.GetReward(EDungeonType::SkillDungeon, dungeons.Get(EDungeonType::SkillDungeon)->Id());
    ASSERT_TRUE(reward);
    EXPECT_EQ(LabelText(game, panel + "RECT_Reward/LBL_Reward"), std::to_string(reward->Amount));
    ASSERT_NE(game.Find(panel + "BTN_SkillSweep"), nullptr);
    EXPECT_TRUE(game.Find(panel + "BTN_SkillSweep")->ActiveInHierarchy());
    EXPECT_FALSE(game.Find(panel + "BTN_UnitSweep")->ActiveInHierarchy());

    // The key went while the screen was open: entering explains it and stays on the stage.
    SystemRegistry::Get<CurrencySystem>().Add(key, -1);
    result = game.Run("wait-real 2.5\ntap " + panel + "BTN_Try\nframes 3\nexpect-scene InGame\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(LastToastKey(), "lkey_not_enough_currency");
    EXPECT_FALSE(dungeons.IsInDungeon());
    EXPECT_NE(ui.GetTopPopup<UI::DungeonInfoPopup>(), nullptr);

    // With the key back but a run already going, the entry is refused: no word, the screen stays.
    HoldExactlyTheKey(EDungeonType::SkillDungeon);
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    game.Run("wait-real 2.5\n");
    ASSERT_TRUE(ui.Toasts().empty());
    result = game.Run("tap " + panel + "BTN_Try\nframes 3\nexpect-scene InGame\n");
    dungeons.Exit(false);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_TRUE(ui.Toasts().empty());
    EXPECT_NE(ui.GetTopPopup<UI::DungeonInfoPopup>(), nullptr);
    EXPECT_EQ(Held(key), 1);
}

// Entered by taps from the info screen; the run keeps the key, its HUD alone wakes, and its close
// button abandons the run back to the stage.
class DungeonRunScenario : public TestSupport::InGameScenarioWith<Dungeon> {};

TEST_P(DungeonRunScenario, EnteringKeepsTheKeyAndTheCloseButtonAbandonsTheRun) {
    const Dungeon d = GetParam();
    GameSession& game = Enter();
    HoldExactlyTheKey(d.type);
    const int keys = Held(KeyOf(d.type));
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    int failures = 0, exits = 0;
    const auto exited = dungeons.OnDungeonExited.Subscribe([&](int, bool cleared) {
        ++exits;
        failures += cleared ? 0 : 1;
    });
    OpenInfo(game, d);
    auto result =
        game.Run("tap DungeonInfoPopup/RECT_Panel/BTN_Try\nframes 3\nexpect-scene Dungeon\nwait 1.5\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_TRUE(dungeons.IsInDungeon());
    EXPECT_EQ(dungeons.CurrentType(), d.type);
    EXPECT_EQ(Held(KeyOf(d.type)), keys) << "a run never spends the key";
    const std::string hud = std::string("Canvas/") + d.hud;
    ASSERT_NE(game.Find(hud), nullptr);
    EXPECT_TRUE(game.Find(hud)->ActiveInHierarchy());
    EXPECT_FALSE(game.Find(std::string("Canvas/") + d.other)->ActiveInHierarchy());
    EXPECT_EQ(LabelText(game, hud + "/OBJ_Context/LBL_DungeonLevel"), "1단계");
    const bool skill = d.type == EDungeonType::SkillDungeon;
    EXPECT_EQ(game.Find("Env_SkillDungeon")->ActiveInHierarchy(), skill);
    EXPECT_EQ(game.Find("Env_UnitDungeon")->ActiveInHierarchy(), !skill);
    if (*d.shot) game.Line("screenshot " + (ShotDir(data) / d.shot).string());

    result = game.Run("tap " + hud + "/BTN_Close\nframes 3\nexpect-scene InGame\n");
    dungeons.OnDungeonExited.Unsubscribe(exited);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(dungeons.IsInDungeon());
    EXPECT_EQ(dungeons.Get(d.type)->Level(), 1);
    EXPECT_EQ(Held(KeyOf(d.type)), keys);
}

// Two clears open the sweep and bring the dungeon to level 3: a sweep takes the key and pays
// level 2's row, and the level stays. At the top level, cleared, it pays the level below the top.
TEST_P(DungeonRunScenario, ASweepSpendsTheKeyAndPaysTheLevelBelowTheShownOne) {
    const Dungeon d = GetParam();
    GameSession& game = Enter();
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    auto& ui = SystemRegistry::Get<UISystem>();
    const int rowBase = dungeons.Get(d.type)->Config()->Id();
    int top = 1;
    while (dungeons.GetReward(d.type, rowBase + top + 1)) ++top;
    ASSERT_GE(top, 3);
    struct Stop {
        int clears; // more clears before this sweep
        int level;  // the level shown then
    };
    for (const Stop stop : {Stop{2, 3}, Stop{top, top}}) {
        SCOPED_TRACE("level " + std::to_string(stop.level));
        for (int i = 0; i < stop.clears; ++i) ClearOnce(d.type);
        ASSERT_EQ(dungeons.Get(d.type)->Level(), stop.level);
        const auto below = dungeons.GetReward(d.type, rowBase + stop.level - 1);
        const auto shown = dungeons.GetReward(d.type, rowBase + stop.level);
        ASSERT_TRUE(below && shown);
        ASSERT_NE(below->Amount, shown->Amount) << "the fixture must tell the two levels apart";
        HoldExactlyTheKey(d.type);
        const int paidBefore = Held(below->Currency);
        int swept = 0;
        const auto token = dungeons.OnDungeonSwept.Subscribe([&] { ++swept; });

        OpenInfo(game, d);
        EXPECT_EQ(LabelText(game, "DungeonInfoPopup/RECT_Panel/LBL_Level"),
                  std::to_string(stop.level) + "단계");
        auto result =
            game.Run("tap DungeonInfoPopup/RECT_Panel/" + std::string(d.sweep) + "\nwait-real 0.4\n");
        dungeons.OnDungeonSwept.Unsubscribe(token);
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
        EXPECT_EQ(Held(KeyOf(d.type)), 0);
        EXPECT_EQ(Held(below->Currency), paidBefore + below->Amount);
        EXPECT_EQ(swept, 1);
        EXPECT_EQ(dungeons.Get(d.type)->Level(), stop.level);
        EXPECT_EQ(ui.GetPopup<UI::DungeonInfoPopup>(), nullptr);
        auto* claim = ui.GetTopPopup<UI::RewardClaimPopup>();
        ASSERT_NE(claim, nullptr);
        ASSERT_EQ(claim->Slots().size(), 1u);
        EXPECT_EQ(game.Scene(), "InGame");
        result = game.Run("tap RewardClaimPopup/RECT_Panel/BTN_Close\nwait-real 0.4\n");
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
        ui.CloseAllPopups();
        game.Run("wait-real 0.4\n");
    }
}

// The first level has no row below it: the sweep stays locked with its reason, and even with the
// lock open (an old save) it spends nothing and pays nothing.
TEST_P(DungeonRunScenario, AtTheFirstLevelTheSweepSpendsNothing) {
    const Dungeon d = GetParam();
    GameSession& game = Enter();
    auto& ui = SystemRegistry::Get<UISystem>();
    HoldExactlyTheKey(d.type);
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    ASSERT_FALSE(dungeons.GetReward(d.type, dungeons.Get(d.type)->Id() - 1)) << "level 1 has no row below";
    int swept = 0;
    const auto token = dungeons.OnDungeonSwept.Subscribe([&] { ++swept; });
    OpenInfo(game, d);
    const std::string sweep = "DungeonInfoPopup/RECT_Panel/" + std::string(d.sweep);
    auto result = game.Run("tap " + sweep + "\nwait-real 0.2\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(LastToastKey(), "lkey_unlock_condition_Upgrade");
    EXPECT_EQ(Held(KeyOf(d.type)), 1);

    SystemRegistry::Get<UnlockSystem>().HandleDungeonExited(d.type, true);
    result = game.Run("wait-real 0.5\ntap " + sweep + "\nwait-real 0.4\n");
    dungeons.OnDungeonSwept.Unsubscribe(token);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(Held(KeyOf(d.type)), 1);
    EXPECT_EQ(swept, 0);
    EXPECT_EQ(ui.GetPopup<UI::RewardClaimPopup>(), nullptr);
    EXPECT_NE(ui.GetTopPopup<UI::DungeonInfoPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Dungeons, DungeonRunScenario, ::testing::Values(Skill, Unit), Name);

// Above the starting hero's strength enemies walk the path to its end: each costs a heart, which
// turns grey, and the last one fails the run, after which the HUD takes the player back.
TEST_F(DungeonScreensScenario, LostLivesTurnGreyAndTheFailedRunGoesBackToTheStage) {
    GameSession& game = Enter();
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    for (int i = 0; i < 7; ++i) ClearOnce(EDungeonType::SkillDungeon); // level 8
    HoldExactlyTheKey(EDungeonType::SkillDungeon);
    OpenInfo(game, Skill);
    ASSERT_TRUE(game.Run("tap DungeonInfoPopup/RECT_Panel/BTN_Try\nframes 3\nexpect-scene Dungeon\n").ok);
    auto& loop = dungeons.SkillLoop();
    const int start = loop.Life();
    ASSERT_GE(start, 2);
    bool failed = false;
    const auto ended = dungeons.OnDungeonExited.Subscribe([&](int, bool cleared) { failed = !cleared; });
    // One heart lost: the HUD shows it at once.
    for (int i = 0; i < 60 * 300 && loop.Life() == start && dungeons.IsInDungeon(); ++i)
        game.App().RunFrame();
    ASSERT_EQ(loop.Life(), start - 1)
        << "an enemy must reach the path's end; in run " << dungeons.IsInDungeon() << " failed " << failed
        << " kills " << loop.Kills() << " spawned " << loop.SpawnedCount();
    auto* hud = game.Find("Canvas/DungeonSkillHUD");
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < start; ++i) {
        auto* heart = game.Find("Canvas/DungeonSkillHUD/OBJ_Lifes/IMG_Life_" + std::to_string(i));
        ASSERT_NE(heart, nullptr) << i;
        const auto expected = i < start - 1 ? UI::DungeonSkillHUD::LifeOn : UI::DungeonSkillHUD::LifeOff;
        EXPECT_EQ(heart->GetComponent<Engine::Image>()->GetColor(), expected) << "heart " << i;
    }
    game.Line("screenshot " + (ShotDir(data) / "dungeon_skill_hud.png").string());
    for (int i = 0; i < 60 * 600 && dungeons.IsInDungeon(); ++i) game.App().RunFrame();
    dungeons.OnDungeonExited.Unsubscribe(ended);
    EXPECT_TRUE(failed);
    EXPECT_EQ(loop.Life(), 0);
    const auto result = game.Run("frames 3\nexpect-scene InGame\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Held(KeyOf(EDungeonType::SkillDungeon)), 1);
}

// A run that ends by itself goes back to the stage: a clear by the loop, one level up, a failure
// by the HUD. The starting hero clears the first skill level and loses the first unit level.
struct Finish {
    Dungeon dungeon;
    bool cleared;
};

void PrintTo(const Finish& f, std::ostream* os) {
    PrintTo(f.dungeon, os);
    *os << (f.cleared ? " cleared" : " failed");
}

class DungeonFinishScenario : public TestSupport::InGameScenarioWith<Finish> {};

TEST_P(DungeonFinishScenario, AFinishedRunGoesBackToTheStageKeepingTheKey) {
    const Finish f = GetParam();
    const Dungeon& d = f.dungeon;
    GameSession& game = Enter();
    HoldExactlyTheKey(d.type);
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    OpenInfo(game, d);
    ASSERT_TRUE(game.Run("tap DungeonInfoPopup/RECT_Panel/BTN_Try\nframes 3\nexpect-scene Dungeon\n").ok);
    int exits = 0;
    bool cleared = false;
    const auto ended = dungeons.OnDungeonExited.Subscribe([&](int, bool ok) {
        ++exits;
        cleared = ok;
    });
    for (int i = 0; i < 60 * 600 && dungeons.IsInDungeon(); ++i) game.App().RunFrame();
    dungeons.OnDungeonExited.Unsubscribe(ended);
    ASSERT_EQ(exits, 1);
    ASSERT_EQ(cleared, f.cleared);
    const auto result = game.Run("frames 3\nexpect-scene InGame\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(dungeons.Get(d.type)->Level(), f.cleared ? 2 : 1);
    EXPECT_EQ(Held(KeyOf(d.type)), 1);
}

INSTANTIATE_TEST_SUITE_P(Dungeons, DungeonFinishScenario,
                         ::testing::Values(Finish{Skill, true}, Finish{Unit, false}),
                         [](const ::testing::TestParamInfo<Finish>& info) {
                             return std::string(info.param.cleared ? "SkillCleared" : "UnitFailed");
                         });
