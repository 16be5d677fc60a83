#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "UIs/Binder/EquipmentDispatcher.hpp"
#include "UIs/Binder/GuideMissionDispatcher.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/StatDispatcher.hpp"
#include "UIs/Binder/UnitDispatcher.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "render/Sprite.hpp"
#include "support/GameSession.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/StandInPopups.hpp"
#include "support/TempFolder.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/ShineEffect.hpp"
#include "ui/UiBuilder.hpp"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Brimhold;
using Enums::EEquipmentSlotType;
using TestSupport::GameSession;

namespace {

constexpr int WingId = 17000;

// The shipped table has no wing yet; one row lets a wing be worn.
std::map<std::string, TestSupport::Json> WithAWing() {
    // The row is added to a copy of the shipped table, and the result is keyed by the asset path
    // it replaces. The id goes in twice: as text in keyList and as a number in the row itself.
    TestSupport::AssetOverrides assets;
    TestSupport::Json table = assets.Shipped("TableDatas/EquipmentTable");
    table["keyList"].push_back(std::to_string(WingId));
    table["dataList"].push_back({{"Id", WingId},
                                 {"Name", "lkey_equip_0"},
                                 {"SlotType", 7},
                                 {"Rarity", 0},
                                 {"Price", 1},
                                 {"Sprite", "Sprites/UIs/Icon/Equipment/0"}});
    return {{"TableDatas/EquipmentTable", table}};
}

void EnterWithStandIns(GameSession& game) {
    TestSupport::StandInPopups(game.App())
        .Add<UI::EquipmentInfoPopup>()
        .Add<UI::SkillInfoPopup>()
        .Add<UI::UnitInfoPopup>()
        .Install();
    TestSupport::EnterInGame(game);
}

// The short wait gives a popup time to open before the caller looks for it. A failed ASSERT leaves
// this helper but not the test that called it, so the caller's next checks still run.
void Tap(GameSession& game, const std::string& path) {
    auto result = game.Run("tap " + path + "\nwait-real 0.3\n");
    ASSERT_TRUE(result.ok) << result.error;
}

// The list starts with the topmost popup, so its front is what a tap has just opened. Null means
// that no popup is open.
UI::UIPopup* TopPopup() {
    auto popups = SystemRegistry::Get<UISystem>().TopDown();
    return popups.empty() ? nullptr : popups.front();
}

void CloseAll(GameSession& game) {
    SystemRegistry::Get<UISystem>().CloseAllPopups();
    ASSERT_TRUE(game.Run("wait-real 0.4\n").ok);
}

// The result refers to the slot's own images and labels, so reading them again later shows their
// state at that moment.
const UI::SlotView::Parts& SlotAt(GameSession& game, const std::string& path) {
    Engine::Node* node = game.Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node->GetComponent<UI::SlotView>()->GetParts();
}

// For example, ("EquipmentLeft", 1, "Helmet") gives "Canvas/EquipmentLeft/Cell_1/Slot_Helmet". The
// cell number and the slot name have to match the HUD's layout.
std::string EquipmentPath(const char* column, int cell, const char* slot) {
    return std::string("Canvas/") + column + "/Cell_" + std::to_string(cell) + "/Slot_" + slot;
}

} // namespace

TEST(BindersScenario, EquipmentSlotsFollowTheLoadoutAndOpenTheWornItem) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), WithAWing());
    EnterWithStandIns(game);
    const std::string weapon = EquipmentPath("EquipmentLeft", 0, "Weapon");
    const std::string helmet = EquipmentPath("EquipmentLeft", 1, "Helmet");
    const std::string wing = EquipmentPath("EquipmentRight", 3, "Wing");

    // A first start wears the starting weapon; the other slots show their empty pictures.
    EXPECT_EQ(SlotAt(game, weapon).info->Text(), "Lv. 1");
    EXPECT_EQ(SlotAt(game, weapon).frame->GetSprite(), IconUtil::GetFrame(Enums::ERarityType::Common));
    const auto& empty = SlotAt(game, helmet);
    EXPECT_EQ(empty.icon->GetSprite(), IconUtil::GetEquipmentIcon(EEquipmentSlotType::Helmet));
    EXPECT_EQ(empty.frame->GetSprite(), IconUtil::GetFrame());
    EXPECT_EQ(empty.info->Text(), "");
    EXPECT_FALSE(empty.effect->GetNode().ActiveSelf());

    // Equipping a legendary helmet shows it with its frame, glow and level.
    auto& items = SystemRegistry::Get<EquipmentSystem>();
    // Add returns the id of this one item, not of its table row 11400, and that id is what
    // equipping and lookup take. The level 3 passed here is what the slot must show as "Lv. 3".
    const int legendary = items.Add(11400, 3, {});
    SystemRegistry::Get<LoadoutSystem>().Equip(legendary);
    const auto& worn = SlotAt(game, helmet);
    EXPECT_EQ(worn.icon->GetSprite(), items.Get(legendary)->Sprite());
    EXPECT_EQ(worn.frame->GetSprite(), IconUtil::GetFrame(Enums::ERarityType::Legendary));
    EXPECT_TRUE(worn.effect->GetNode().ActiveSelf());
    EXPECT_EQ(worn.info->Text(), "Lv. 3");

    // The slotted skill is there for the picture; the checks that follow do not read it.
    ASSERT_TRUE(SystemRegistry::Get<SkillSystem>().Add(2000));
    SystemRegistry::Get<LoadoutSystem>().EquipSkill(0, 2000);
    // Pictures go to the folder named by the environment variable, or to the session's temporary
    // folder when it is unset.
    const char* shots = std::getenv("BRIMHOLD_SCREENSHOTS");
    ASSERT_TRUE(game.Run("wait 0.5\nscreenshot " +
                         ((shots ? std::filesystem::path(shots) : data.Path()) / "hud_slots.png").string() +
                         "\n")
                    .ok);

    // A worn item's slot opens its details; an empty slot and the wing, even worn, open nothing.
    SystemRegistry::Get<LoadoutSystem>().Equip(items.Add(WingId, 1, {}));
    // The level text proves that the wing is really worn, so the absence of a popup after the tap
    // cannot be put down to an empty slot.
    EXPECT_EQ(SlotAt(game, wing).info->Text(), "Lv. 1");
    Tap(game, wing + "/RECT_Body");
    EXPECT_EQ(TopPopup(), nullptr);
    Tap(game, EquipmentPath("EquipmentRight", 1, "Ring") + "/RECT_Body");
    EXPECT_EQ(TopPopup(), nullptr);
    // The helmet is tapped last because its popup would otherwise make the null checks above fail.
    // It also shows that a tap on this part of a slot does open something.
    Tap(game, helmet + "/RECT_Body");
    EXPECT_NE(dynamic_cast<UI::EquipmentInfoPopup*>(TopPopup()), nullptr);
}

TEST(BindersScenario, SkillAndUnitSlotsFollowSlottingAndShowTheLiveCooldown) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    EnterWithStandIns(game);
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& skills = SystemRegistry::Get<SkillSystem>();
    ASSERT_TRUE(skills.Add(2000));
    ASSERT_TRUE(SystemRegistry::Get<UnitSystem>().Add(3000));
    loadout.EquipSkill(0, 2000);
    loadout.EquipUnit(0, 3000);
    const std::string skill0 = "Canvas/SkillSlots/Cell_0/Skill_0";
    const std::string unit0 = "Canvas/UnitSlots/Cell_0/Unit_0";

    std::shared_ptr<const RuntimeSkillData> skill;
    ASSERT_TRUE(skills.TryGet(2000, skill));
    EXPECT_EQ(SlotAt(game, skill0).icon->GetSprite(), skill->Sprite());
    // The neighbouring cell still has the empty picture, so the skill went into its own cell and
    // not into the whole row.
    EXPECT_EQ(SlotAt(game, "Canvas/SkillSlots/Cell_1/Skill_1").icon->GetSprite(), IconUtil::GetSkillIcon());
    EXPECT_NE(SlotAt(game, unit0).icon->GetSprite(), IconUtil::GetUnitIcon());

    // The cover follows the attack record the battle charges: interval 5, timer 2.
    auto& record = *skill->Skill();
    ASSERT_FLOAT_EQ(record.Stat().Interval(), 5.0f);
    record.Timer = 2.0f;
    ASSERT_TRUE(game.Run("frames 1\n").ok);
    // With 2 of 5 seconds charged, 3 remain, and 3 / 5 = 0.6 of the cover is filled. The tolerance
    // of 0.01 equals 0.05 s of that interval, which leaves room for the charging done in the frame
    // just run.
    EXPECT_NEAR(SlotAt(game, skill0).effect->FillAmount(), 0.6f, 0.01f);
    EXPECT_EQ(SlotAt(game, skill0).info->Text(), "3");

    // Emptying the slots brings the empty pictures back and drops the countdown.
    loadout.UnequipSkill(0);
    loadout.UnequipUnit(0);
    ASSERT_TRUE(game.Run("frames 2\n").ok);
    EXPECT_EQ(SlotAt(game, skill0).icon->GetSprite(), IconUtil::GetSkillIcon());
    EXPECT_EQ(SlotAt(game, skill0).info->Text(), "");
    EXPECT_EQ(SlotAt(game, unit0).icon->GetSprite(), IconUtil::GetUnitIcon());
    // The dispatcher must let go of the skill as well as of its picture, or it would go on
    // following the cooldown of an entry no longer slotted.
    EXPECT_EQ(game.Find(skill0)->GetComponent<UI::SkillDispatcher>()->Skill(), nullptr);
}

TEST(BindersScenario, SlotTapsOpenTheSlottedEntryOrTheLoadoutOnItsPanel) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    EnterWithStandIns(game);
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    ASSERT_TRUE(SystemRegistry::Get<SkillSystem>().Add(2000));
    ASSERT_TRUE(SystemRegistry::Get<UnitSystem>().Add(3000));
    loadout.EquipSkill(2, 2000);
    loadout.EquipUnit(1, 3000);

    struct Case {
        std::string slot;
        bool info; // the entry's own screen, else the loadout
        // Read in the loadout cases alone; the cases that expect an info screen leave it at its
        // default.
        UI::LoadoutPopup::ELoadoutPanelType panel;
    };
    const Case cases[] = {
        {"Canvas/SkillSlots/Cell_2/Skill_2", true, {}},
        {"Canvas/UnitSlots/Cell_1/Unit_1", true, {}},
        {"Canvas/SkillSlots/Cell_0/Skill_0", false, UI::LoadoutPopup::ELoadoutPanelType::Skill},
        {"Canvas/UnitSlots/Cell_3/Unit_3", false, UI::LoadoutPopup::ELoadoutPanelType::Unit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Tap(game, c.slot + "/RECT_Body");
        UI::UIPopup* top = TopPopup();
        ASSERT_NE(top, nullptr);
        if (c.info) {
            // The kind is read from the path: the skill paths contain "Skill" and the unit paths
            // do not. Both casts are checked, so opening the wrong one of the two info screens
            // fails as well.
            const bool skill = c.slot.find("Skill") != std::string::npos;
            EXPECT_EQ(dynamic_cast<UI::SkillInfoPopup*>(top) != nullptr, skill);
            EXPECT_EQ(dynamic_cast<UI::UnitInfoPopup*>(top) != nullptr, !skill);
        } else {
            auto* popup = dynamic_cast<UI::LoadoutPopup*>(top);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->CurrentPanel(), c.panel);
        }
        // Without this, the popup would stay over the HUD for the next tap, and TopPopup could
        // return it as that tap's result.
        CloseAll(game);
    }
}

TEST(BindersScenario, TheGuideBannerClaimsAFinishedMissionAndHintsAnUnfinishedOne) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    EnterWithStandIns(game);
    auto& missions = SystemRegistry::Get<MissionSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Counts hints over the whole test. It must reach 1 at the early tap and stay there through
    // the later claim.
    int hints = 0;
    missions.OnGuideMissionHint.Subscribe([&hints](Enums::EMissionType type) {
        EXPECT_EQ(type, Enums::EMissionType::ForgeEquipment);
        ++hints;
    });
    const std::string body = "Canvas/GuideMission/IMG_Body";
    auto label = [&](const std::string& name) {
        return game.Find(body + "/" + name)->GetComponent<Engine::Label>();
    };
    auto* banner = game.Find("Canvas/GuideMission")->GetComponent<UI::GuideMissionDispatcher>();
    auto* image = game.Find(body)->GetComponent<Engine::Image>();
    // Taken before any progress, this picture is the reference for both later comparisons:
    // different once the mission is complete, the same again for the next mission.
    const auto normal = image->GetSprite();
    EXPECT_EQ(game.Find(body + "/IMG_Index/LBL_Index")->GetComponent<Engine::Label>()->Text(), "0");
    EXPECT_EQ(label("LBL_Progress")->Text(), "0 / 1");
    EXPECT_EQ(label("BTN_Claim/LBL_Reward")->Text(), "10");

    // Too early: the hint, nothing credited, the banner unchanged.
    const int stones = wallet.Get(Enums::ECurrencyType::ForgeStone);
    Tap(game, body + "/BTN_Claim");
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::ForgeStone), stones);
    EXPECT_EQ(missions.CurGuideMissionIndex(), 0);

    // Done: the complete look with a sweep of light, then the claim credits and writes the saves.
    missions.AddCount(Enums::EMissionType::ForgeEquipment, 1);
    // No frame has run since the count was added, so the banner has to refresh within that call.
    EXPECT_EQ(label("LBL_Progress")->Text(), "1 / 1");
    EXPECT_NE(image->GetSprite(), normal);
    EXPECT_TRUE(banner->IsShining());
    ASSERT_TRUE(game.Run("wait 2\n").ok);
    EXPECT_FALSE(banner->IsShining());
    // A rate of 1 shows that the sweep ran its full way and was not merely switched off.
    EXPECT_FLOAT_EQ(game.Find(body + "/FX_Shine")->GetComponent<Engine::ShineEffect>()->TransitionRate(),
                    1.0f);

    Tap(game, body + "/BTN_Claim");
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::ForgeStone), stones + 10);
    EXPECT_EQ(missions.CurGuideMissionIndex(), 1);
    // The save is read straight from disk, and the test never asks for one, so the claim itself
    // must have written it.
    std::ifstream saved(data.Path() / "SaveData" / "MissionDTO.json");
    ASSERT_TRUE(saved.good());
    EXPECT_EQ(nlohmann::json::parse(saved)["CurGuideMissionIndex"], 1);
    // The next mission counts the same type cumulatively: 1 of 5, not yet complete.
    EXPECT_EQ(game.Find(body + "/IMG_Index/LBL_Index")->GetComponent<Engine::Label>()->Text(), "1");
    EXPECT_EQ(label("LBL_Progress")->Text(), "1 / 5");
    EXPECT_EQ(image->GetSprite(), normal);
    // A claim that succeeds raises no hint.
    EXPECT_EQ(hints, 1);
}

TEST(BindersScenario, AStatShowsItsNameAndTheHerosValueWhenEnabled) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    EnterWithStandIns(game);
    Engine::Node& canvas = *game.Find("Canvas");
    Engine::UiBuilder ui(canvas);
    Engine::Node& root = ui.Empty("Stat", Engine::UiRect::At(Engine::Anchor::Center, {}, {400, 100}));
    // The row stays inactive while it is put together, so the dispatcher is first enabled with its
    // parts already set. Adding it to an active node would enable it before it had labels to fill.
    root.SetActive(false);
    Engine::UiBuilder inside(root);
    UI::Localizer& name = UI::UIKit::Text(inside, "LBL_Label", Engine::UiRect::Fill(), "", 30);
    auto* value = inside.Label("LBL_Value", Engine::UiRect::Fill(), "", 30).GetComponent<Engine::Label>();
    root.AddComponent<UI::StatDispatcher>().SetParts(Enums::EStatType::AttackDamage, &name, value);
    root.SetActive(true);
    const float attack =
        SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()->GetStat(Enums::EStatType::AttackDamage);
    // Ruling out zero keeps a default value from passing as the hero's real attack.
    ASSERT_GT(attack, 0.0f);
    // The expected text comes from the dispatcher's own formatter, so this checks which value is
    // shown, not how it is written.
    EXPECT_EQ(value->Text(), UI::StatDispatcher::FormatValue(attack));
    const auto* stats = SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>();
    ASSERT_NE(stats, nullptr);
    // The stat's enum number is also the key of its table row, whose name is the localization key
    // expected on the label.
    EXPECT_EQ(name.LKey(), stats->GetData(static_cast<int>(Enums::EStatType::AttackDamage))->Name());
}

TEST(BindersScenario, TheBannerHidesOnceTheLastGuideMissionIsClaimed) {
    TestSupport::TempFolder data;
    TestSupport::AssetOverrides assets;
    // Dropping the keys above 0 leaves mission 0 as both first and last. The overrides are handed
    // over when the session is constructed, so the rows must be dropped before that.
    assets.DropRows("GuideMissionTable", [](int key) { return key > 0; });
    GameSession game(data.Path(), assets.overrides);
    EnterWithStandIns(game);
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    const std::string body = "Canvas/GuideMission/IMG_Body";
    SystemRegistry::Get<MissionSystem>().AddCount(Enums::EMissionType::ForgeEquipment, 1);
    const int stones = wallet.Get(Enums::ECurrencyType::ForgeStone);
    Tap(game, body + "/BTN_Claim");
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::ForgeStone), stones + 10);
    EXPECT_FALSE(game.Find(body)->ActiveSelf());
    // Hidden, the claim cannot be tapped again.
    EXPECT_FALSE(game.Run("tap " + body + "/BTN_Claim\n").ok);
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::ForgeStone), stones + 10);
}
