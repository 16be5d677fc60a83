#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Utils/ForgeUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Module/UIToggle.hpp"
#include "UIs/Popup/AutoForgePopup.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/EquipmentComparePopup.hpp"
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/SaveFolder.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/Screenshots.hpp"
#include "support/TempFolder.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Brimhold;
using Enums::ECurrencyType;
using Enums::ERarityType;
using TestSupport::GameSession;
using TestSupport::ShotDir;

namespace {

std::size_t OpenPopups() { return SystemRegistry::Get<UISystem>().TopDown().size(); }

StatEntry Attack(float value) {
    return StatEntry(Enums::EStatType::AttackDamage, value, Enums::EModifierType::Add, false);
}

// Puts an item of our own among the pending ones, where a freshly forged item stood.
int AddPending(int equipmentId, std::vector<StatEntry> stats) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    forge.Forge(1);
    const int forged = forge.ForgeSlots().back();
    const int item = SystemRegistry::Get<EquipmentSystem>().Add(equipmentId, 1, std::move(stats));
    forge.ChangeSlot(forged, item);
    SystemRegistry::Get<EquipmentSystem>().Remove(forged);
    return item;
}

// The compare popup opened as the forge HUD opens it: for the newest pending item.
UI::EquipmentComparePopup* OpenCompare() {
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::EquipmentComparePopup>();
    if (popup) popup->Init(SystemRegistry::Get<ForgeSystem>().ForgeSlots().back());
    return popup;
}

const std::string Compare = "EquipmentComparePopup/RECT_Panel/";
const std::string Upgrade = "ForgeUpgradePopup/RECT_Panel/";
const std::string Auto = "AutoForgePopup/RECT_Panel/";

// Gold changes seen while it lives.
struct GoldWatch {
    std::vector<int> changes;
    Engine::ScopedSubscription subscription =
        SystemRegistry::Get<CurrencySystem>().OnCurrencyChangedWithAmount.SubscribeScoped(
            ECurrencyType::Gold, [this](int amount) { changes.push_back(amount); });
    bool Saw(int amount) const { return std::count(changes.begin(), changes.end(), amount) == 1; }
};

} // namespace

// The game past the splash, with the forge bench taken away: these tests open the screens
// themselves, as the bench would, and the bench would open its own compare screen for every item
// the tests put among the pending ones.
class ForgeScreensScenario : public TestSupport::InGameScenario {
protected:
    void EnterWithoutTheBench() {
        if (Engine::Node* bench = Enter().Find("Canvas/ForgeHUD")) bench->Destroy();
    }

    ::testing::AssertionResult Play(const std::string& script) {
        auto result = game->Run(script);
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.line << ": " << result.error;
    }

    Engine::Node& At(const std::string& path) {
        Engine::Node* node = game->Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    std::string Text(const std::string& path) { return At(path).GetComponent<Engine::Label>()->Text(); }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    bool Interactable(const std::string& path) {
        return At(path).GetComponent<UI::UIButton>()->Interactable();
    }
    UI::UIProgressBar& UpgradeBar() { return *At(Upgrade + "Bar").GetComponent<UI::UIProgressBar>(); }

    static LoadoutSystem& Loadout() { return SystemRegistry::Get<LoadoutSystem>(); }
    static ForgeSystem& Forge() { return SystemRegistry::Get<ForgeSystem>(); }
    static EquipmentSystem& Items() { return SystemRegistry::Get<EquipmentSystem>(); }
    static CurrencySystem& Wallet() { return SystemRegistry::Get<CurrencySystem>(); }
};

TEST_F(ForgeScreensScenario, EquippingWalksThroughTheReplacedItemsAndSellingTheLastCloses) {
    EnterWithoutTheBench();
    int wornId = 0;
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Weapon, wornId));
    ASSERT_FALSE(Loadout().TryGet(Enums::EEquipmentSlotType::Helmet, wornId));

    // A helmet for the empty helmet slot: nothing to compare, it can only be equipped.
    const int helmet =
        AddPending(11000, {StatEntry(Enums::EStatType::Health, 40.0f, Enums::EModifierType::Add, false)});
    ASSERT_NE(OpenCompare(), nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    EXPECT_FALSE(Shown(Compare + "OldInfo"));
    EXPECT_FALSE(Shown(Compare + "BTN_Sell"));
    EXPECT_EQ(Text(Compare + "NewInfo/Stat_0/LBL_Value"), "40");
    const float before = Loadout().CombatPower();
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Equip\nwait-real 0.3\n"));
    EXPECT_GT(Loadout().CombatPower(), before);
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Helmet, wornId));
    EXPECT_EQ(wornId, helmet);
    EXPECT_TRUE(Forge().ForgeSlots().empty());
    EXPECT_EQ(OpenPopups(), 0u);

    // A stronger weapon over the starting one: equipping it shows the starting weapon next.
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Weapon, wornId));
    const int starting = wornId;
    const int weapon = AddPending(10300, {Attack(30.0f), StatEntry(Enums::EStatType::CritChance, 0.05f,
                                                                   Enums::EModifierType::Add, true)});
    auto* popup = OpenCompare();
    ASSERT_NE(popup, nullptr);
    const auto shot = ShotDir(data) / "compare_popup.png";
    ASSERT_TRUE(Play("wait-real 0.3\nscreenshot " + shot.string() + "\n"));
    EXPECT_TRUE(Shown(Compare + "OldInfo"));
    EXPECT_TRUE(Shown(Compare + "BTN_Sell"));
    const float withStarting = Loadout().CombatPower();
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Equip\nwait-real 0.3\n"));
    EXPECT_GT(Loadout().CombatPower(), withStarting);
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Weapon, wornId));
    EXPECT_EQ(wornId, weapon);
    EXPECT_EQ(Forge().ForgeSlots(), std::vector<std::int32_t>{starting});
    ASSERT_EQ(OpenPopups(), 1u);
    ASSERT_NE(popup->Candidate(), nullptr);
    EXPECT_EQ(popup->Candidate()->InstanceId(), starting);
    EXPECT_EQ(popup->Worn()->InstanceId(), weapon);

    // The starting weapon is weaker than the new one: it sells at once, for its price, and the
    // empty pending list closes the popup.
    const int price = Items().Get(starting)->Data().Price();
    ASSERT_EQ(Loadout().Hero().Modifier()->GetStat(Enums::EStatType::CoinBonus), 0.0f);
    GoldWatch gold;
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Sell\nwait-real 0.3\n"));
    EXPECT_TRUE(gold.Saw(price));
    EXPECT_FALSE(Items().Contains(starting));
    EXPECT_TRUE(Forge().ForgeSlots().empty());
    EXPECT_EQ(OpenPopups(), 0u);

    // The worn weapon in detail, as an equipment slot opens it.
    auto* info = SystemRegistry::Get<UISystem>().OpenPopup<UI::EquipmentInfoPopup>();
    ASSERT_NE(info, nullptr);
    info->Init(weapon);
    const auto infoShot = ShotDir(data) / "equipment_info_popup.png";
    ASSERT_TRUE(Play("wait-real 0.3\nscreenshot " + infoShot.string() + "\n"));
    EXPECT_EQ(Text("EquipmentInfoPopup/RECT_Panel/Info/Stat_0/LBL_Value"), "66"); // 30 x 2.2 for Epic
    EXPECT_EQ(Text("EquipmentInfoPopup/RECT_Panel/Info/Stat_1/LBL_Value"), "11%");
    ASSERT_TRUE(Play("tap EquipmentInfoPopup/RECT_Panel/BTN_Close\nwait-real 0.3\n"));
    EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(ForgeScreensScenario, SellingWhatWouldRaiseCombatPowerByAPointAsksFirst) {
    EnterWithoutTheBench();
    int wornId = 0;
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Weapon, wornId));
    const float worn = Loadout().EvaluateCombatPower(*Items().Get(wornId));
    // Combat power grows linearly with attack: two probes give the attack for a wanted gain.
    const auto probe = [&](float attack) {
        const int id = Items().Add(10000, 1, {Attack(attack)});
        const float power = Loadout().EvaluateCombatPower(*Items().Get(id));
        Items().Remove(id);
        return power;
    };
    const float slope = (probe(20.0f) - probe(10.0f)) / 10.0f;
    const float base = probe(10.0f);
    ASSERT_GT(slope, 0.0f);
    const auto attackFor = [&](float gain) { return 10.0f + (worn + gain - base) / slope; };
    const int almost = AddPending(10000, {Attack(attackFor(0.99f))});
    const int stronger = AddPending(10000, {Attack(attackFor(1.5f))});
    ASSERT_NEAR(Loadout().EvaluateCombatPower(*Items().Get(almost)) - worn, 0.99f, 0.003f);
    ASSERT_NEAR(Loadout().EvaluateCombatPower(*Items().Get(stronger)) - worn, 1.5f, 0.003f);

    auto* popup = OpenCompare();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    ASSERT_EQ(popup->Candidate()->InstanceId(), stronger);
    GoldWatch gold;

    // Cancelled: nothing is sold and the same item stays.
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Sell\nwait-real 0.3\n"));
    ASSERT_NE(SystemRegistry::Get<UISystem>().GetTopPopup<UI::ConfirmPopup>(), nullptr);
    ASSERT_TRUE(Play("tap ConfirmPopup/RECT_Panel/BTN_Cancel\nwait-real 0.3\n"));
    EXPECT_TRUE(Items().Contains(stronger));
    EXPECT_EQ(OpenPopups(), 1u);
    EXPECT_EQ(popup->Candidate()->InstanceId(), stronger);

    // Confirmed: sold, and the remaining pending item is compared next.
    const int price = Items().Get(stronger)->Data().Price();
    ASSERT_TRUE(Play("tap " + Compare +
                     "BTN_Sell\nwait-real 0.3\ntap ConfirmPopup/RECT_Panel/BTN_Confirm\n"
                     "wait-real 0.3\n"));
    EXPECT_FALSE(Items().Contains(stronger));
    EXPECT_TRUE(gold.Saw(price));
    ASSERT_EQ(OpenPopups(), 1u);
    EXPECT_EQ(popup->Candidate()->InstanceId(), almost);

    // 0.99 more combat power sells without a question; the last pending item closes the popup.
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Sell\nframes 2\n"));
    EXPECT_EQ(SystemRegistry::Get<UISystem>().GetPopup<UI::ConfirmPopup>(), nullptr);
    EXPECT_FALSE(Items().Contains(almost));
    EXPECT_TRUE(Forge().ForgeSlots().empty());
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(ForgeScreensScenario, AnItemSoldBehindTheCompareScreenIsNeverEquipped) {
    EnterWithoutTheBench();
    int starting = 0;
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Weapon, starting));
    const int older = AddPending(10000, {Attack(20.0f)});
    const int newer = AddPending(10000, {Attack(30.0f)});
    auto* popup = OpenCompare();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    ASSERT_EQ(popup->Candidate()->InstanceId(), newer);

    // Sold meanwhile, as auto forge sells: the tap moves on to the next pending item.
    ForgeUtil::Sell(newer);
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Equip\n"));
    int worn = 0;
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Weapon, worn));
    EXPECT_EQ(worn, starting);
    ASSERT_EQ(OpenPopups(), 1u);
    EXPECT_EQ(popup->Candidate()->InstanceId(), older);

    ForgeUtil::Sell(older);
    ASSERT_TRUE(Play("tap " + Compare + "BTN_Sell\nwait-real 0.3\n"));
    EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(ForgeScreensScenario, AutoForgeStoresTheBatchAtOnceAndStartsWithTheRaritiesToSell) {
    EnterWithoutTheBench();
    ASSERT_EQ(Forge().Level(), 0);
    const auto row = [](int i) { return Auto + "Rows/Row_" + std::to_string(i) + "/"; };
    const auto toggle = [&](int i) { return At(row(i) + "BTN_Toggle").GetComponent<UI::UIToggle>(); };

    // Level 0 forges only Common and Uncommon; a rarity already set to sell starts off.
    Forge().AutoUnkeepRarities = {ERarityType::Common};
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::AutoForgePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    const std::vector<std::string> rates{"90.00%", "10.00%", "0.00%", "0.00%", "0.00%", "0.00%", "0.00%"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(row(i) + "LBL_Prob"), rates[static_cast<std::size_t>(i)]);
        EXPECT_EQ(toggle(i)->Interactable(), i < 2);
        EXPECT_EQ(toggle(i)->IsOn(), i != 0);
    }

    // A batch of 4 is stored when chosen; closing keeps auto mode and the rarities as they were.
    ASSERT_TRUE(Play("tap " + Auto + "BTN_Dropdown\n"));
    EXPECT_TRUE(Shown(Auto + "OBJ_OptionPanel"));
    ASSERT_TRUE(Play("wait 0.2\n"));
    EXPECT_EQ(popup->ArrowAngle(), 180.0f); // the arrow turned to point up
    EXPECT_EQ(At(Auto + "BTN_Dropdown/IMG_Arrow").GetComponent<Engine::Image>()->GetSprite(),
              UI::UIKit::Common("Arrow_Up"));
    ASSERT_TRUE(Play("tap " + Auto + "OBJ_OptionPanel/BTN_Option_3\nwait 0.2\n"));
    EXPECT_EQ(popup->ArrowAngle(), 0.0f);
    EXPECT_EQ(Forge().AutoBatchAmount, 4);
    EXPECT_EQ(Text(Auto + "BTN_Dropdown/LBL_Amount"), "4");
    EXPECT_FALSE(Shown(Auto + "OBJ_OptionPanel"));
    ASSERT_TRUE(Play("tap " + Auto + "BTN_Close\nwait-real 0.3\n"));
    EXPECT_EQ(OpenPopups(), 0u);
    EXPECT_FALSE(Forge().IsInAutoMode);
    EXPECT_EQ(Forge().AutoUnkeepRarities, std::set<ERarityType>{ERarityType::Common});
    EXPECT_EQ(Forge().AutoBatchAmount, 4);

    // Start: the kept set is what the interactable toggles say. A rarity the level cannot forge
    // is never sold, even shown off; tapping its toggle changes nothing.
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::AutoForgePopup>(), nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    EXPECT_EQ(Text(Auto + "BTN_Dropdown/LBL_Amount"), "4");
    ASSERT_TRUE(
        Play("tap " + row(0) + "BTN_Toggle\ntap " + row(1) + "BTN_Toggle\ntap " + row(3) + "BTN_Toggle\n"));
    EXPECT_TRUE(toggle(0)->IsOn());
    EXPECT_FALSE(toggle(1)->IsOn());
    EXPECT_TRUE(toggle(3)->IsOn());
    toggle(4)->SetIsOn(false);
    ASSERT_TRUE(Play("tap " + Auto + "BTN_Dropdown\nwait-real 0.2\nscreenshot " +
                     (ShotDir(data) / "auto_forge_popup.png").string() + "\ntap " + Auto + "BTN_Dropdown\n"));
    ASSERT_TRUE(Play("tap " + Auto + "BTN_Start\nwait-real 0.3\n"));
    EXPECT_TRUE(Forge().IsInAutoMode);
    EXPECT_EQ(Forge().AutoUnkeepRarities, std::set<ERarityType>{ERarityType::Uncommon});
    EXPECT_EQ(Forge().AutoBatchAmount, 4);
    EXPECT_EQ(OpenPopups(), 0u);
}

namespace {

std::string UpgradeRow(int i, const std::string& part) {
    return Upgrade + "Rows/Row_" + std::to_string(i) + "/" + part;
}

void SetWallet(ECurrencyType type, int amount) {
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    wallet.Add(type, amount - wallet.Get(type));
}

// The forge record a player at this level, one press short of its timer, would have.
void SeedForge(const TestSupport::TempFolder& data, int level, int presses) {
    TestSupport::SaveFolder(data.Path())
        .WriteSave("ForgeDTO", {{"Level", level},
                                {"Upgrade", presses},
                                {"UpgradeEndTime", 0},
                                {"Slots", nlohmann::json::array()},
                                {"AutoSet", nlohmann::json::array()}});
}

bool AnalyticsHas(const TestSupport::TempFolder& data, const std::string& event) {
    return TestSupport::SaveFolder::ReadFile(data.Path() / "analytics.jsonl").find("\"" + event + "\"") !=
           std::string::npos;
}

} // namespace

TEST_F(ForgeScreensScenario, TheForgeLevelsUpByPressesATimerAndCompletion) {
    EnterWithoutTheBench();
    game->App().GetWallClock().Freeze(game->App().GetWallClock().UtcNowTicks());
    SetWallet(ECurrencyType::Gold, 450); // three presses of 150 at level 0
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::ForgeUpgradePopup>(), nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));

    EXPECT_EQ(Text(Upgrade + "IMG_Levels/LBL_CurrentLevel"), "0");
    EXPECT_EQ(Text(Upgrade + "IMG_Levels/LBL_NextLevel"), "1");
    EXPECT_EQ(Text(Upgrade + "BTN_Upgrade/LBL_Cost"), "150");
    EXPECT_EQ(Text(Upgrade + "Bar/LBL_Progress"), "0/3");
    EXPECT_EQ(Text(UpgradeRow(0, "LBL_Current")), "90.00%");
    EXPECT_EQ(Text(UpgradeRow(0, "LBL_Next")), "82.00%");
    EXPECT_EQ(Text(UpgradeRow(2, "LBL_Current")), "0.00%");
    EXPECT_EQ(Text(UpgradeRow(2, "LBL_Next")), "2.00%");
    EXPECT_TRUE(Interactable(Upgrade + "BTN_Upgrade"));
    EXPECT_FALSE(Shown(Upgrade + "BTN_Skip"));
    EXPECT_FALSE(Shown(Upgrade + "OBJ_Timer"));
    EXPECT_FALSE(Shown(Upgrade + "BTN_Complete"));

    const std::string press = "tap " + Upgrade + "BTN_Upgrade\n";
    ASSERT_TRUE(Play(press + press));
    EXPECT_EQ(Forge().UpgradeProgress(), 2);
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 150);
    EXPECT_EQ(Text(Upgrade + "Bar/LBL_Progress"), "2/3");

    // The third press starts the one-minute timer: under 30 minutes, so the skip is free.
    ASSERT_TRUE(Play(press));
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 0);
    EXPECT_FALSE(Shown(Upgrade + "BTN_Upgrade"));
    EXPECT_TRUE(Shown(Upgrade + "BTN_Skip"));
    EXPECT_FALSE(Shown(Upgrade + "Bar/LBL_Progress"));
    EXPECT_EQ(Text(Upgrade + "OBJ_Timer"), "1분 0초");
    EXPECT_EQ(Text(Upgrade + "BTN_Skip/LBL_SkipCost"), "무료");
    EXPECT_FALSE(Shown(Upgrade + "BTN_Skip/IMG_Ad"));

    // The bar counts the elapsed seconds of the wall clock.
    ASSERT_TRUE(Play("clock 20\nframes 1\n"));
    EXPECT_EQ(Text(Upgrade + "OBJ_Timer"), "0분 40초");
    EXPECT_EQ(UpgradeBar().Value(), 20.0f);
    EXPECT_EQ(UpgradeBar().Max(), 60.0f);

    // Run out, the screen turns to the complete state by itself; the level waits for Complete.
    ASSERT_TRUE(Play("clock 40\nframes 1\n"));
    EXPECT_TRUE(Shown(Upgrade + "BTN_Complete"));
    EXPECT_FALSE(Shown(Upgrade + "BTN_Skip"));
    EXPECT_EQ(UpgradeBar().Value(), 1.0f);
    EXPECT_EQ(Forge().Level(), 0);

    // Complete: level 1, and the new rates fill in from the rarest row up, 0.06 s apart.
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Complete\n"));
    std::vector<int> popFrame(7, -1);
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 7; ++i)
            if (popFrame[i] < 0 && At(UpgradeRow(i, "")).LocalScale().x > 1.0001f) popFrame[i] = frame;
        game->Line("frames 1");
    }
    EXPECT_EQ(Forge().Level(), 1);
    EXPECT_TRUE(AnalyticsHas(data, "forge_levelup"));
    for (int i = 6; i > 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_GE(popFrame[i], 0);
        // 0.06 s is 3.6 frames of 1/60 s: the next row pops on the 4th frame, never before the 3rd.
        EXPECT_GE(popFrame[i - 1] - popFrame[i], 3);
        EXPECT_LE(popFrame[i - 1] - popFrame[i], 5);
    }
    EXPECT_EQ(Text(Upgrade + "IMG_Levels/LBL_CurrentLevel"), "1");
    EXPECT_EQ(Text(UpgradeRow(0, "LBL_Current")), "82.00%");
    EXPECT_EQ(Text(UpgradeRow(0, "LBL_Next")), "74.00%");
    EXPECT_TRUE(Shown(Upgrade + "BTN_Upgrade"));
    EXPECT_EQ(Text(Upgrade + "Bar/LBL_Progress"), "0/4");
}

TEST_F(ForgeScreensScenario, ASkipCostsFiveDiamondsUntilLessThanThirtyMinutesAreLeft) {
    SeedForge(data, 8, 7); // level 8: 8 presses of 8000 gold, then 60 minutes
    EnterWithoutTheBench();
    auto& clock = game->App().GetWallClock();
    const std::int64_t start = clock.UtcNowTicks();
    clock.Freeze(start);
    SetWallet(ECurrencyType::Gold, 8000);
    SetWallet(ECurrencyType::Diamond, 4);
    auto& ui = SystemRegistry::Get<UISystem>();
    ASSERT_NE(ui.OpenPopup<UI::ForgeUpgradePopup>(), nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\ntap " + Upgrade + "BTN_Upgrade\n"));
    const std::int64_t hour = 3600 * TimeSystem::TicksPerSecond;
    ASSERT_EQ(Forge().UpgradeEndTime(), start + hour);
    const std::string skip = Upgrade + "BTN_Skip/";
    EXPECT_EQ(Text(skip + "LBL_SkipCost"), "5");
    EXPECT_TRUE(Shown(skip + "IMG_Ad"));

    // 4 diamonds: the skip is not interactable and a tap changes nothing.
    EXPECT_FALSE(Interactable(Upgrade + "BTN_Skip"));
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Skip\n"));
    EXPECT_EQ(Forge().UpgradeEndTime(), start + hour);
    EXPECT_EQ(Wallet().Get(ECurrencyType::Diamond), 4);
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Close\nwait-real 0.3\n"));

    // 5 diamonds take 30 minutes off; exactly 30 minutes left still costs diamonds.
    SetWallet(ECurrencyType::Diamond, 5);
    ASSERT_NE(ui.OpenPopup<UI::ForgeUpgradePopup>(), nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    EXPECT_TRUE(Interactable(Upgrade + "BTN_Skip"));
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Skip\nframes 1\n"));
    EXPECT_EQ(Forge().UpgradeEndTime(), start + hour / 2);
    EXPECT_EQ(Wallet().Get(ECurrencyType::Diamond), 0);
    EXPECT_EQ(Text(Upgrade + "OBJ_Timer"), "30분 0초");
    EXPECT_EQ(Text(skip + "LBL_SkipCost"), "5");
    EXPECT_TRUE(Shown(skip + "IMG_Ad"));
    EXPECT_FALSE(Interactable(Upgrade + "BTN_Skip"));
    SetWallet(ECurrencyType::Diamond, 5);
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Close\nwait-real 0.3\n"));
    ASSERT_NE(ui.OpenPopup<UI::ForgeUpgradePopup>(), nullptr);
    const auto shot = ShotDir(data) / "forge_upgrade_popup.png";
    ASSERT_TRUE(Play("wait-real 0.5\nscreenshot " + shot.string() + "\n"));

    // One tick later the skip turns free while the screen stays open, and ends the timer.
    clock.Freeze(start + 1);
    ASSERT_TRUE(Play("frames 1\n"));
    EXPECT_EQ(Text(skip + "LBL_SkipCost"), "무료");
    EXPECT_FALSE(Shown(skip + "IMG_Ad"));
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Skip\n"));
    EXPECT_EQ(Wallet().Get(ECurrencyType::Diamond), 5);
    EXPECT_TRUE(Shown(Upgrade + "BTN_Complete"));
    EXPECT_EQ(Forge().Level(), 8);
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Complete\n"));
    EXPECT_EQ(Forge().Level(), 9);
}

TEST_F(ForgeScreensScenario, AtTheLastForgeLevelThereIsNothingToBuy) {
    SeedForge(data, 19, 0);
    EnterWithoutTheBench();
    SetWallet(ECurrencyType::Gold, 1'000'000);
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::ForgeUpgradePopup>(), nullptr);
    ASSERT_TRUE(Play("wait-real 0.3\n"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(Text(UpgradeRow(i, "LBL_Current")), "-");
        EXPECT_EQ(Text(UpgradeRow(i, "LBL_Next")), "-");
    }
    EXPECT_EQ(Text(Upgrade + "BTN_Upgrade/LBL_Cost"), "-");
    EXPECT_FALSE(Interactable(Upgrade + "BTN_Upgrade"));
    ASSERT_TRUE(Play("tap " + Upgrade + "BTN_Upgrade\n"));
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 1'000'000);
    EXPECT_EQ(SystemRegistry::Get<ForgeSystem>().UpgradeProgress(), 0);
}
