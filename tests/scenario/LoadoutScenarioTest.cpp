/*
 * These tests drive a whole game session with short text scripts of taps and waits, then compare
 * the loadout screen with the live systems behind it. Each test builds its session on a fresh
 * temporary folder before asking SystemRegistry for anything, because the systems it reads belong
 * to that running game. A shared helper usually leaves the splash scene and opens the screen on
 * the skill panel. From there a test changes the wallet or skills directly or taps a button, lets
 * time or frames pass, and reads both the nodes and the system state.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Element/InventorySlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Popup/GachaPopup.hpp"
#include "UIs/Popup/GachaRatePopup.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "UIs/Toast/UIToast.hpp"
#include "render/Sprite.hpp"
#include "support/GameSession.hpp"
#include "support/Screenshots.hpp"
#include "support/StandInPopups.hpp"
#include "support/TempFolder.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Brimhold;
using Enums::ECurrencyType;
using Panel = UI::LoadoutPopup::ELoadoutPanelType;
using TestSupport::GameSession;
using TestSupport::ShotDir;

namespace {

// Prefix of the node paths inside this screen, shared by the tap commands and the Find lookups, so
// both follow if the panel root moves.
const std::string Popup = "LoadoutPopup/RECT_Panel";

// Skill slots 1 and 3 open from the start; slot 2 stays locked.
std::map<std::string, TestSupport::Json> WithSkillSlotsOneAndThreeOpen() {
    // The tests index slots from zero, so the open ones are 0 and 2 in code and the locked one is
    // 1. The edits only take effect when the returned map is passed to the GameSession
    // constructor.
    TestSupport::AssetOverrides assets;
    assets.EditRow("ContentsUnlockTable", 5, [](TestSupport::Json& row) { row["Count"] = 0; });
    assets.EditRow("ContentsUnlockTable", 7, [](TestSupport::Json& row) { row["Count"] = 0; });
    return assets.overrides;
}

// ASSERT_TRUE returns from this helper only: the test is marked failed but its caller keeps
// running. That is why callers still check the pointers they get afterwards. The message carries
// the script line that failed and its error.
void Play(GameSession& game, const std::string& script) {
    auto result = game.Run(script);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
}

// Into the game, then the loadout through an empty HUD skill slot (its guider opens the skill panel).
UI::LoadoutPopup* OpenLoadout(GameSession& game) {
    TestSupport::StandInPopups(game.App())
        .Add<UI::GachaPopup>()
        .Add<UI::GachaRatePopup>()
        .Add<UI::SkillInfoPopup>()
        .Install();
    // expect-scene makes the script fail here if the splash tap did not lead into the game, which
    // is easier to read than a missing node later on.
    Play(game, "wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n");
    Play(game, "tap Canvas/SkillSlots/Cell_4/Skill_4/RECT_Body\nwait-real 0.4\nframes 20\n");
    // The tests rely on this being null when the popup on top is of another type or nothing is
    // open, so each caller asserts the result before using it.
    return SystemRegistry::Get<UISystem>().GetTopPopup<UI::LoadoutPopup>();
}

// Also used for skills the player does not own, such as 2000 in the ordering test. The result of
// TryGet is dropped, so an id it cannot find would come back as null, and callers dereference
// without checking.
std::shared_ptr<const RuntimeSkillData> Skill(int id) {
    std::shared_ptr<const RuntimeSkillData> data;
    SystemRegistry::Get<SkillSystem>().TryGet(id, data);
    return data;
}

int Level(int id) { return Skill(id)->Level(); }

// Collects localization keys rather than displayed text, so the checks do not depend on the
// language. Toasts that are not a ToastBase or have no label are skipped, so the list may be
// shorter than the system's own and can be empty; check that before calling back().
std::vector<std::string> ToastTexts() {
    std::vector<std::string> texts;
    for (UI::UIToast* toast : SystemRegistry::Get<UISystem>().Toasts())
        if (auto* base = dynamic_cast<UI::ToastBase*>(toast); base && base->Label())
            texts.push_back(base->Label()->LKey());
    return texts;
}

} // namespace

TEST(LoadoutScenario, TheSkillPanelListsOwnedFirstAndFollowsSlotting) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), WithSkillSlotsOneAndThreeOpen());
    auto& skills = SystemRegistry::Get<SkillSystem>();
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto* popup = OpenLoadout(game);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentPanel(), Panel::Skill);
    for (int id : {2001, 2100, 2300}) ASSERT_TRUE(skills.Add(id));
    loadout.EquipSkill(0, 2001);
    // The skills were added and equipped behind the screen's back, so it needs frames to redraw
    // before its slots are read.
    Play(game, "frames 20\n");

    // Owned in table order first, then the rest in table order, dimmed.
    const std::vector<int> order = {2001, 2100, 2300, 2000, 2002, 2003, 2004, 2101};
    const auto& slots = popup->InventorySlots();
    // Stops the test before the loop below indexes past the end. More slots than entries is
    // acceptable here.
    ASSERT_GE(slots.size(), 15u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const auto& parts = slots[i]->GetParts();
        EXPECT_TRUE(slots[i]->GetNode().Parent()->ActiveSelf());
        EXPECT_EQ(parts.icon->GetSprite(), Skill(order[i])->Sprite());
        // Positions 0 to 2 hold the three owned skills, 2001, 2100 and 2300, so the dimming effect
        // must start at position 3 with skill 2000.
        EXPECT_EQ(parts.effect->GetNode().ActiveSelf(), i >= 3);
        EXPECT_EQ(parts.info->Text(), "0");
        EXPECT_EQ(slots[i]->GetParts().body->Find("OBJ_Equipped")->ActiveSelf(), order[i] == 2001);
    }

    // Slot 0 is taken and slot 1 locked: a new skill goes to slot 2, and the screen follows.
    ASSERT_TRUE(loadout.TryEquipSkill(2300));
    Play(game, "frames 20\n");
    EXPECT_EQ(loadout.Skills()[2], 2300);
    auto* top = game.Find(Popup + "/OBJ_SU/OBJ_Loadout/Skill_2/Skill_2");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponent<UI::SkillDispatcher>()->Slot()->GetParts().icon->GetSprite(),
              Skill(2300)->Sprite());
    // Index 2 here is the position in the inventory list, where 2300 is the third owned skill. It
    // only happens to match loadout slot 2, and it holds because equipping does not reorder the
    // list.
    EXPECT_TRUE(slots[2]->GetParts().body->Find("OBJ_Equipped")->ActiveSelf());
    Play(game, "screenshot " + (ShotDir(data) / "loadout_popup.png").string() + "\n");

    // A collection entry opens its info screen; the rate button opens the draw rates.
    Play(game, "tap " + Popup + "/OBJ_SU/OBJ_Inventory/Slot_1/Slot/RECT_Body\nwait-real 0.3\n");
    EXPECT_NE(SystemRegistry::Get<UISystem>().GetTopPopup<UI::SkillInfoPopup>(), nullptr);
    // The info popup has to go first, and the wait in the next script lets it close, so that the
    // tap reaches the rate button on the loadout screen.
    SystemRegistry::Get<UISystem>().CloseTopPopup();
    Play(game, "wait-real 0.4\ntap " + Popup + "/OBJ_SU/BTN_SUInfo\nwait-real 0.3\n");
    EXPECT_NE(SystemRegistry::Get<UISystem>().GetTopPopup<UI::GachaRatePopup>(), nullptr);
}

TEST(LoadoutScenario, TheTabsSwitchPanelsAndResearchOnlyToasts) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    auto* popup = OpenLoadout(game);
    ASSERT_NE(popup, nullptr);
    // Checks the whole parent chain, so a node under a hidden parent counts as not shown. Find has
    // to return hidden nodes too, since half of these lookups expect an inactive one.
    auto shown = [&](const std::string& path) { return game.Find(Popup + "/" + path)->ActiveInHierarchy(); };
    auto key = [&](const std::string& path) {
        return game.Find(Popup + "/" + path)->GetComponent<UI::Localizer>()->LKey();
    };

    struct Case {
        std::string tab;
        Panel panel;
        const char* title;
        const char* draw;
        std::size_t entries;
    };
    // The screen opens on the skill panel, so starting with the unit tab makes both taps real
    // switches. The loop also ends on the skill panel, which the research check below depends on.
    const Case cases[] = {
        {"BTN_Unit", Panel::Unit, UI::LoadoutPopup::Lkey_Unit, "lkey_draw_unit", 8},
        {"BTN_Skill", Panel::Skill, UI::LoadoutPopup::Lkey_Skill, "lkey_draw_skill", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Play(game, "tap " + Popup + "/" + c.tab + "\nwait-real 0.3\nframes 20\n");
        const bool unit = c.panel == Panel::Unit;
        EXPECT_EQ(popup->CurrentPanel(), c.panel);
        EXPECT_EQ(key("LBL_Title"), c.title);
        EXPECT_EQ(key("IMG_Handle/LBL_Handle"), c.title);
        EXPECT_EQ(key("OBJ_SU/BTN_SUDraw/LBL_BTN_SUDraw"), c.draw);
        EXPECT_EQ(shown("OBJ_UnitStone"), unit);
        EXPECT_EQ(shown("OBJ_SkillStone"), !unit);
        EXPECT_EQ(shown("OBJ_SU/OBJ_Loadout/Unit_0"), unit);
        EXPECT_EQ(shown("OBJ_SU/OBJ_Loadout/Skill_0"), !unit);
        std::size_t visible = 0;
        // Counts active parents instead of using the list's size, because the list may contain
        // slots that are hidden on the current panel.
        for (auto* slot : popup->InventorySlots()) visible += slot->GetNode().Parent()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(visible, c.entries);
        // The marker has slid under the chosen tab.
        EXPECT_FLOAT_EQ(
            game.Find(Popup + "/IMG_Handle")->GetComponent<Engine::RectTransform>()->AnchoredPosition().x,
            game.Find(Popup + "/" + c.tab)->GetComponent<Engine::RectTransform>()->AnchoredPosition().x);
    }

    Play(game, "tap " + Popup + "/BTN_Research\nwait-real 0.3\n");
    EXPECT_EQ(popup->CurrentPanel(), Panel::Skill);
    const auto toasts = ToastTexts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "lkey_unlock_condition_WaitUpdate");

    // Opening it again on the unit panel switches the open screen.
    UI::LoadoutPopup::Open(Panel::Unit);
    // One open popup means the second Open reused the existing screen, so the earlier pointer is
    // still the right one to ask.
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 1u);
    EXPECT_EQ(popup->CurrentPanel(), Panel::Unit);
}

TEST(LoadoutScenario, UpgradeAllSpendsEachEntrysOwnShards) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    auto& skills = SystemRegistry::Get<SkillSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto* popup = OpenLoadout(game);
    ASSERT_NE(popup, nullptr);
    for (int id : {2000, 2001}) ASSERT_TRUE(skills.Add(id));
    const auto shard = Skill(2000)->Data().Shard();
    // Levels 0 and 1 cost 1 each, level 2 costs 2: three shards pay two levels and leave one.
    wallet.Add(shard, 3);
    wallet.Add(Skill(2001)->Data().Shard(), 0);
    // Read before the upgrade so the final comparison shows that skill 2000 was not paid for with
    // the shards of 2001.
    const int otherShards = wallet.Get(Skill(2001)->Data().Shard());
    Play(game, "frames 20\n");
    // The shard gain alone re-rendered the open screen.
    auto shardText = [&] {
        return popup->InventorySlots()[0]
            ->GetNode()
            .Parent()
            ->Find("OBJ_Progress/LBL_Progress")
            ->GetComponent<Engine::Label>()
            ->Text();
    };
    EXPECT_EQ(shardText(), "3/1");
    EXPECT_TRUE(game.Find(Popup + "/OBJ_SU/BTN_SUUpgrade")->GetComponent<UI::UIButton>()->Interactable());

    Play(game, "tap " + Popup + "/OBJ_SU/BTN_SUUpgrade\nframes 20\n");
    EXPECT_EQ(Level(2000), 2);
    EXPECT_EQ(wallet.Get(shard), 1);
    EXPECT_EQ(Level(2001), 0);
    EXPECT_EQ(wallet.Get(Skill(2001)->Data().Shard()), otherShards);
    EXPECT_EQ(popup->InventorySlots()[0]->GetParts().info->Text(), "2");
    EXPECT_EQ(shardText(), "1/2");
    // One shard is left against a price of 2, and skill 2001 cannot pay for its first level
    // either, so nothing remains to upgrade and the button goes dead.
    EXPECT_FALSE(game.Find(Popup + "/OBJ_SU/BTN_SUUpgrade")->GetComponent<UI::UIButton>()->Interactable());
}

TEST(LoadoutScenario, ADrawSpendsFiftyStonesOnlyWhenTheyReach) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Brings the balance to exactly 50 whatever the session starts with: with 20 held, it adds 30.
    // Doing it before the screen opens means the draw button is first shown as affordable.
    wallet.Add(ECurrencyType::SkillStone, 50 - wallet.Get(ECurrencyType::SkillStone));
    auto* popup = OpenLoadout(game);
    ASSERT_NE(popup, nullptr);
    const std::string draw = Popup + "/OBJ_SU/BTN_SUDraw";
    EXPECT_TRUE(game.Find(draw)->GetComponent<UI::UIButton>()->Interactable());
    EXPECT_EQ(game.Find(draw + "/LBL_DrawCost")->GetComponent<Engine::Label>()->Text(), "50");

    // One stone goes elsewhere while the screen is open: the draw refuses and spends nothing.
    ASSERT_TRUE(wallet.TrySpend(ECurrencyType::SkillStone, 1));
    Play(game, "tap " + draw + "\nwait-real 0.3\n");
    EXPECT_EQ(wallet.Get(ECurrencyType::SkillStone), 49);
    // The toast proves the tap reached the draw and was turned down there; an ignored tap would
    // also have left the balance at 49.
    ASSERT_FALSE(ToastTexts().empty());
    EXPECT_EQ(ToastTexts().back(), "lkey_not_enough_currency");
    EXPECT_EQ(SystemRegistry::Get<UISystem>().GetTopPopup<UI::GachaPopup>(), nullptr);

    // Back to exactly 50, which must be enough: the draw takes it all and leaves 0.
    wallet.Add(ECurrencyType::SkillStone, 1);
    Play(game, "tap " + draw + "\nwait-real 0.3\n");
    EXPECT_EQ(wallet.Get(ECurrencyType::SkillStone), 0);
    EXPECT_NE(SystemRegistry::Get<UISystem>().GetTopPopup<UI::GachaPopup>(), nullptr);
}

TEST(LoadoutScenario, ADrawThatCannotBeMadeKeepsTheStones) {
    TestSupport::TempFolder data;
    TestSupport::AssetOverrides assets;
    // With every rate in this row at zero, the draw has nothing it could pick.
    assets.EditRow("GachaWeight_SkillUnitTable", 1,
                   [](TestSupport::Json& row) { row["RateList"] = {0, 0, 0, 0, 0, 0, 0}; });
    GameSession game(data.Path(), assets.overrides);
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Adds twice the price of a draw, so a shortage of stones cannot be the reason that no popup
    // opens.
    wallet.Add(ECurrencyType::SkillStone, 100);
    const int stones = wallet.Get(ECurrencyType::SkillStone);
    ASSERT_NE(OpenLoadout(game), nullptr);
    Play(game, "tap " + Popup + "/OBJ_SU/BTN_SUDraw\nwait-real 0.3\n");
    EXPECT_EQ(wallet.Get(ECurrencyType::SkillStone), stones);
    EXPECT_EQ(SystemRegistry::Get<UISystem>().GetTopPopup<UI::GachaPopup>(), nullptr);
}

TEST(LoadoutScenario, NothingOpensDuringADungeonRun) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    // Enters the game without the usual helper, because that would already open the loadout and
    // the empty popup list below could not be checked.
    Play(game, "wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n");
    ASSERT_TRUE(SystemRegistry::Get<DungeonSystem>().TryEnter(Enums::EDungeonType::SkillDungeon));
    UI::LoadoutPopup::Open(Panel::Unit);
    EXPECT_TRUE(SystemRegistry::Get<UISystem>().TopDown().empty());
    SystemRegistry::Get<DungeonSystem>().Exit(false);
    // The same call now succeeds, which ties the earlier refusal to the dungeon run and not to the
    // call itself.
    UI::LoadoutPopup::Open(Panel::Unit);
    auto* popup = SystemRegistry::Get<UISystem>().GetTopPopup<UI::LoadoutPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentPanel(), Panel::Unit);
}

TEST(LoadoutScenario, UpgradeAllStopsAtTheLastLevelWithoutSpendingOnIt) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto* popup = OpenLoadout(game);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(SystemRegistry::Get<SkillSystem>().Add(2000));
    // The expected price comes from the shipped table, which this session also uses because it was
    // given no overrides, so the test keeps up with balance changes.
    const TestSupport::Json upgrades = TestSupport::AssetOverrides().Shipped("TableDatas/SkillUpgradeTable");
    int last = 0;
    int paid = 0; // the price of every level below the last
    for (const auto& row : upgrades["dataList"])
        if (row["SkillId"] == 2000) last = std::max(last, row["Level"].get<int>());
    // Needs its own pass, since the highest level is only known after the first. With prices 1, 1
    // and 2 for levels 0 to 2 and a last level of 3, the sum would be 4.
    for (const auto& row : upgrades["dataList"])
        if (row["SkillId"] == 2000 && row["Level"].get<int>() < last) paid += row["UpgradeCost"].get<int>();
    // Also catches a table without rows for this skill, where the last level would stay 0 and the
    // checks below would prove little.
    ASSERT_GT(last, 2);
    const auto shard = Skill(2000)->Data().Shard();
    // The extra 1000 must survive untouched. A charge for the last level's own row would show up
    // as a smaller remainder.
    wallet.Add(shard, paid + 1000);
    Play(game, "frames 20\ntap " + Popup + "/OBJ_SU/BTN_SUUpgrade\nframes 20\n");
    EXPECT_EQ(Level(2000), last);
    EXPECT_EQ(wallet.Get(shard), 1000);
}

TEST(LoadoutScenario, TheRateButtonShowsTheRatesOfThePanelsOwnDraw) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    ASSERT_NE(OpenLoadout(game), nullptr);
    struct Case {
        const char* tab;
        const char* dropRate;
    };
    for (const Case& c : {Case{"BTN_Skill", UI::GachaRatePopup::Lkey_DropRateSkill},
                          Case{"BTN_Unit", UI::GachaRatePopup::Lkey_DropRateUnit}}) {
        SCOPED_TRACE(c.tab);
        Play(game, "tap " + Popup + "/" + c.tab + "\nwait-real 0.3\ntap " + Popup +
                       "/OBJ_SU/BTN_SUInfo\nwait-real 0.4\n");
        auto* rates = SystemRegistry::Get<UISystem>().GetTopPopup<UI::GachaRatePopup>();
        ASSERT_NE(rates, nullptr);
        EXPECT_EQ(game.Find("GachaRatePopup/RECT_Panel/LBL_DropRate")->GetComponent<UI::Localizer>()->LKey(),
                  c.dropRate);
        // Closed on each pass, with time to finish, so the next tab tap lands on the loadout
        // screen and the next lookup cannot find the old popup.
        rates->ClosePopupUI();
        Play(game, "wait-real 0.4\n");
    }
}
