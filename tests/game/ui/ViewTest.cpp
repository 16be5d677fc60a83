/*
 * Each test builds a view or opens a popup or toast in a headless game, feeds it data and reads
 * back the texts, sprites and active flags it shows. The views work on the same systems the tests
 * reach through SystemRegistry, so a change made to a mission count or the wallet is visible to
 * both sides. Taps travel through injected pointer events, which is why a covered or
 * non-interactable button can be tested by tapping it. Animated results depend on how many frames
 * have run, so the order of checks and Run calls matters.
 */
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Element/EquipmentInfo.hpp"
#include "UIs/Element/EquipmentStatInfo.hpp"
#include "UIs/Element/MissionSlot.hpp"
#include "UIs/Element/Product.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Element/StatSlot.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Toast/CombatPowerToast.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "game/ui/UiWorld.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"

using namespace Brimhold;
using namespace Brimhold::UI;
using Engine::UiRect;
using Enums::EStatType;

namespace {

struct ViewTest : UiTest::UiCanvasWorld {
    // Builds one stat row under the canvas and wires its public fields by hand. The label is a
    // Localizer because tests check its key, while the value is a plain Label whose finished text
    // is compared. The canvas tree holds the nodes, and the returned reference is only good while
    // the row's node lives.
    EquipmentStatInfo& StatLine(const std::string& name) {
        Engine::Node& node = ui.Empty(name, UiRect::At(Engine::Anchor::Center, {}, {600, 60}));
        auto& line = node.AddComponent<EquipmentStatInfo>();
        Engine::UiBuilder in(node);
        line.LBL_Label = &UIKit::Text(in, "LBL_Label", UiRect::Fill(), "", 30);
        line.LBL_Value = in.Label("LBL_Value", UiRect::Fill(), "", 30).GetComponent<Engine::Label>();
        line.IMG_Arrow =
            in.Image("IMG_Arrow", UiRect::Fill(), Engine::Color::White()).GetComponent<Engine::Image>();
        return line;
    }
    static std::string Text(const Engine::Label* label) { return label->Text(); }
};

} // namespace

// Pins the rounding rule per stat kind. The ties are real ones: 12.5 and 0.125 are exact in
// binary, so the expected results show the rule itself and not a representation error. Attack
// damage is whole, crit chance a whole percent (0.125 gives 12.5, then 13%), and attack speed has
// up to two decimals with trailing zeros dropped, so 1.5 stays "1.5".
TEST(StatTexts, ValuesAreRoundedAsTheirKindIsShown) {
    struct Case {
        StatEntry stat;
        std::string text;
    };
    const std::vector<Case> cases{
        {{EStatType::AttackDamage, 3.0f, Enums::EModifierType::Add, false}, "3"},
        {{EStatType::AttackDamage, 12.5f, Enums::EModifierType::Add, false}, "13"},
        {{EStatType::AttackDamage, 0.2f, Enums::EModifierType::Add, false}, "0.01"}, // never reads 0
        {{EStatType::CritChance, 0.125f, Enums::EModifierType::Multiple, true}, "13%"},
        {{EStatType::AttackSpeed, 0.125f, Enums::EModifierType::Multiple, true},
         "0.13"}, // halves away from 0
        {{EStatType::AttackSpeed, 1.5f, Enums::EModifierType::Multiple, true}, "1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(EquipmentStatInfo::ValueText(c.stat), c.text);
    // StatSlot formats more finely than EquipmentStatInfo: the 0.125 that reads 13% for crit
    // chance above keeps its decimal here, and plain numbers are cut to two decimals without
    // padding.
    EXPECT_EQ(StatSlot::ValueText(0.125f, true), "12.5%");
    EXPECT_EQ(StatSlot::ValueText(3.0f, false), "3");
    EXPECT_EQ(StatSlot::ValueText(2.456f, false), "2.46");
}

TEST_F(ViewTest, AnItemsStatsAreShownScaledByItsRarityAndCompared) {
    auto& items = SystemRegistry::Get<EquipmentSystem>();
    const auto stat = StatEntry{EStatType::AttackDamage, 10.0f, Enums::EModifierType::Add, false};
    // The second argument comes back below as the slot's "Lv. 3". The item carries one stat,
    // against the two stat rows built later.
    const int legendary = items.Add(10400, 3, {stat});
    const int common =
        items.Add(0, 1, {StatEntry{EStatType::AttackDamage, 40.0f, Enums::EModifierType::Add, false}});
    auto item = items.Get(legendary);
    auto other = items.Get(common);
    // Both pointers are dereferenced or passed on below, so a failed lookup has to end the test
    // here.
    ASSERT_TRUE(item && other);

    Engine::Node& node = ui.Empty("EquipmentInfo", UiRect::Fill());
    SlotView& slot = SlotView::Build(node, "Slot");
    auto& info = node.AddComponent<EquipmentInfo>();
    Engine::UiBuilder in(node);
    Localizer& name = UIKit::Text(in, "LBL_Name", UiRect::Fill(), "", 30);
    Localizer& rarity = UIKit::Text(in, "LBL_Rarity", UiRect::Fill(), "", 30);
    EquipmentStatInfo& first = StatLine("Stat_0");
    EquipmentStatInfo& second = StatLine("Stat_1");
    // SetParts takes pointers to widgets that already exist, so the slot, both texts and both rows
    // are built first. It must also come before SetData, which fills them.
    info.SetParts(&slot, &name, &rarity, {&first, &second});

    info.SetData(*item, other.get());
    EXPECT_EQ(Text(first.LBL_Value), "29"); // 10 x 2.9 for Legendary
    EXPECT_EQ(first.LBL_Label->LKey(), "lkey_stat_AttackDamage");
    // One stat for two rows: the row left over is hidden, not shown empty.
    EXPECT_FALSE(second.GetNode().ActiveSelf());
    EXPECT_TRUE(first.IMG_Arrow->GetNode().ActiveSelf()); // 29 against the other's 40: worse
    EXPECT_EQ(first.IMG_Arrow->GetSprite(), IconUtil::GetDownIcon());
    EXPECT_EQ(Text(slot.GetParts().info), "Lv. 3");
    EXPECT_TRUE(slot.GetParts().effect->GetNode().ActiveSelf());
    EXPECT_EQ(rarity.LKey(), "lkey_rarity_Legendary");
    EXPECT_EQ(rarity.GetNode().GetComponent<Engine::Label>()->GetColor(),
              Engine::Color::Rgb255(0xFF, 0xB8, 0x33));
    EXPECT_FALSE(slot.GetNode().ActiveSelf()); // shown again a frame later, popping in
    Frames(1);
    EXPECT_TRUE(slot.GetNode().ActiveSelf());
    // Checked after a single frame on purpose: the pop-in is still running, so the body is below
    // full size. More frames before this line could let it finish and fail the check.
    EXPECT_LT(slot.GetParts().body->LocalScale().x, 1.0f);

    info.SetData(*item, nullptr); // nothing to compare with: no arrow
    EXPECT_FALSE(first.IMG_Arrow->GetNode().ActiveSelf());
}

// Follows one toast through its count, then shows the same instance again with a falling number.
TEST_F(ViewTest, TheCombatPowerToastCountsFromTheOldNumberToTheNew) {
    auto* toast = Ui().ShowToast<CombatPowerToast>();
    ASSERT_NE(toast, nullptr);
    // Looks the label up and copies its text on each call, so every check sees the text as it
    // stands at that frame.
    auto label = [&](const char* path) {
        return Text(toast->GetNode().Find(path)->GetComponent<Engine::Label>());
    };
    // Both ends are rounded before they are subtracted: 100.4 becomes 100 and 120.6 becomes 121,
    // giving +21. The raw difference of 20.2 would have read +20.
    toast->Show(100.4f, 120.6f);
    EXPECT_EQ(label("RECT_Panel/LBL_Prev"), "100");
    EXPECT_EQ(label("RECT_Panel/LBL_Changed"), "+21");
    EXPECT_EQ(toast->GetNode().Find("RECT_Panel/IMG_Arrow")->GetComponent<Engine::Image>()->GetSprite(),
              IconUtil::GetUpIcon());
    // Run turns seconds into whole frames, so the three waits are 27, 12 and 24 frames. The checks
    // therefore fall at about 0.45 s (still waiting), 0.65 s (counting) and 1.05 s (finished).
    Run(0.45);
    EXPECT_EQ(label("RECT_Panel/LBL_Prev"), "100"); // the count waits its delay
    Run(0.2);
    const int mid = std::stoi(label("RECT_Panel/LBL_Prev"));
    // Strict bounds on both sides prove the number is under way, neither still at its start nor
    // jumped to its end.
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 121);
    Run(0.4);
    EXPECT_EQ(label("RECT_Panel/LBL_Prev"), "121");

    // A fall takes its minus sign from the number itself and turns the arrow down. Both are set by
    // Show at once, since no frame runs before the checks.
    toast->Show(120.0f, 100.0f, 0.0f);
    EXPECT_EQ(label("RECT_Panel/LBL_Changed"), "-20");
    EXPECT_EQ(toast->GetNode().Find("RECT_Panel/IMG_Arrow")->GetComponent<Engine::Image>()->GetSprite(),
              IconUtil::GetDownIcon());
    // Zero gets no plus sign.
    EXPECT_EQ(CombatPowerToast::ChangeText(0), "0");
}

TEST_F(ViewTest, AConfirmationNeverClosesItselfAndCancelOnlyCloses) {
    auto* popup = Ui().OpenPopup<ConfirmPopup>();
    ASSERT_NE(popup, nullptr);
    int confirmed = 0;
    // Only the cancel callback closes the popup; the confirm callback just counts. Whatever closes
    // the popup below must therefore come from the cancel tap.
    popup->Init(
        "lkey_buy", "lkey_buy_confirmation_text", "lkey_buy", [&] { ++confirmed; }, "lkey_cancel",
        [popup] { popup->ClosePopupUI(); });
    // Gives the popup 12 frames after opening before the first tap.
    Run(0.2);
    Engine::Node* confirm = popup->GetNode().Find("RECT_Panel/BTN_Confirm");
    Tap(*confirm);
    Tap(*confirm);
    // Each tap reaches the callback, so a caller whose action must happen once has to close the
    // popup or guard against repeats itself.
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(Ui().GetTopPopup<ConfirmPopup>(), popup); // still open: closing is the caller's job
    Tap(*popup->GetNode().Find("RECT_Panel/BTN_Cancel"));
    EXPECT_EQ(confirmed, 2);
    // The popup is still read after its cancel tap, so the check is for closing under way, not for
    // the object being gone.
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(ViewTest, ARewardListGivesOneSlotPerRewardInOrder) {
    auto* popup = Ui().OpenPopup<RewardClaimPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init({{Enums::ECurrencyType::Gold, 500},
                 {Enums::ECurrencyType::Diamond, 30},
                 {Enums::ECurrencyType::SkillStone, 7}},
                "");
    // Stops the test on a wrong count, because the loop indexes three slots.
    ASSERT_EQ(popup->Slots().size(), 3u);
    const char* amounts[] = {"500", "30", "7"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(popup->Slots()[i]->GetParts().info), amounts[i]);
        // No frame has run since Init, so the scale is still exactly zero.
        EXPECT_EQ(popup->Slots()[i]->GetParts().body->LocalScale().x, 0.0f); // popping in
    }
    EXPECT_EQ(popup->GetNode().Find("RECT_Panel/IMG_Ribbon/LBL_Title")->GetComponent<Localizer>()->LKey(),
              "lkey_reward");
    Run(0.3);
    Tap(*popup->GetNode().Find("RECT_Panel/BTN_Close"));
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(ViewTest, AMissionRowFollowsItsCountAndItsClaimPaysAndSaves) {
    Engine::Node& node = ui.Empty("MissionSlot", UiRect::At(Engine::Anchor::Center, {}, {900, 200}));
    // The row stays inactive while it is put together, so MissionSlot first becomes active with
    // its parts already set.
    node.SetActive(false);
    Engine::UiBuilder in(node);
    Engine::Node& background = in.Image("IMG_Background", UiRect::Fill(), Engine::Color::White());
    UIButton& body = UIKit::Button(in, "BTN_Body", UiRect::At(Engine::Anchor::MiddleRight, {}, {200, 100}),
                                   "Button_Green", "");
    Engine::Node& barNode = in.Empty("OBJ_Progress", UiRect::At(Engine::Anchor::Center, {}, {300, 40}));
    Engine::Node& barBack = Engine::UiBuilder(barNode).Image("Back", UiRect::Fill(), Engine::Color::Black());
    auto& bar = barNode.AddComponent<UIProgressBar>();
    // This bar gets a background only; the fill and label are passed as null, and the test reads
    // just its maximum.
    bar.SetParts(barBack.GetComponent<Engine::Image>(), nullptr, nullptr);
    MissionSlot::Parts parts;
    parts.body = &body;
    parts.background = background.GetComponent<Engine::Image>();
    parts.progress = &bar;
    parts.complete = &in.Empty("LBL_Complete", UiRect::Fill());
    parts.line = &in.Empty("OBJ_Line", UiRect::Fill());
    parts.dim = &in.Empty("OBJ_Dim", UiRect::Fill());
    parts.slot = &SlotView::Build(node, "Reward");
    auto& slot = node.AddComponent<MissionSlot>();
    slot.SetParts(parts);
    node.SetActive(true);

    // Mission 2 of the shipped table: forge 50 items for 2 skill-dungeon keys.
    const int id = 2;
    auto& missions = SystemRegistry::Get<MissionSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Init loads the mission's target into the bar and its reward amount into the slot.
    slot.Init(id);
    EXPECT_FLOAT_EQ(bar.Max(), 50.0f);
    EXPECT_EQ(Text(parts.slot->GetParts().info), "2");
    // The row has three states: unfinished (false, false, false), claimable (true, false, true)
    // and claimed (true, true, false). The line is always the opposite of the complete mark, so it
    // needs no argument of its own.
    auto expectState = [&](bool complete, bool dim, bool interactable) {
        EXPECT_EQ(parts.complete->ActiveSelf(), complete);
        EXPECT_EQ(parts.line->ActiveSelf(), !complete);
        EXPECT_EQ(parts.dim->ActiveSelf(), dim);
        EXPECT_EQ(body.Interactable(), interactable);
    };
    // 30 of 50. No frame runs before the check, so the row has to refresh within the AddCount
    // call, without a new Init.
    missions.AddCount(Enums::EMissionType::ForgeEquipment, 30);
    expectState(false, false, false);
    Tap(body.GetNode()); // a grey claim pays nothing
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::DungeonKey_Skill), 0);

    // 30 + 20 lands exactly on the target of 50, which is enough to make the claim available.
    missions.AddCount(Enums::EMissionType::ForgeEquipment, 20);
    expectState(true, false, true);
    Tap(body.GetNode());
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::DungeonKey_Skill), 2);
    expectState(true, true, false);
    // The claim wrote every dirty record at once.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveData" / "CurrencyDTO.json"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveData" / "MissionDTO.json"));
    auto* shown = Ui().GetTopPopup<RewardClaimPopup>();
    ASSERT_NE(shown, nullptr);
    // Guards the index below; this mission pays a single reward.
    ASSERT_EQ(shown->Slots().size(), 1u);
    EXPECT_EQ(Text(shown->Slots()[0]->GetParts().info), "2");
    Tap(body.GetNode()); // covered by the reward popup now; and claimed anyway
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::DungeonKey_Skill), 2);
}

TEST_F(ViewTest, AProductIsPaidForOnceAfterItsConfirmation) {
    Engine::Node& node = ui.Empty("Product", UiRect::At(Engine::Anchor::Center, {0, -600}, {300, 300}));
    Engine::UiBuilder in(node);
    UIButton& body = UIKit::Button(in, "BTN_Body", UiRect::Fill(), "Button_Blue", "");
    auto& product = node.AddComponent<Product>();
    // Only the button is wired; the other three parts are passed as null.
    product.SetParts(&body, nullptr, nullptr, nullptr);
    product.Init(1); // 100 forge stones for 30 diamonds
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // The starting balance is kept and the purchase is checked as a difference, so the test does
    // not depend on what a new wallet holds.
    const int stones = wallet.Get(Enums::ECurrencyType::ForgeStone);

    Tap(body.GetNode()); // no diamonds yet
    EXPECT_EQ(Ui().GetTopPopup<ConfirmPopup>(), nullptr);
    ASSERT_EQ(Ui().Toasts().size(), 1u);
    // The toast list holds a base type without the label, hence the cast to ToastBase.
    EXPECT_EQ(dynamic_cast<ToastBase*>(Ui().Toasts()[0])->Label()->LKey(), "lkey_not_enough_currency");

    // 40 diamonds cover the price of 30 and leave 10, the balance checked at the end.
    wallet.Add(Enums::ECurrencyType::Diamond, 40);
    Tap(body.GetNode());
    auto* confirm = Ui().GetTopPopup<ConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    Run(0.2);
    Engine::Node* yes = confirm->GetNode().Find("RECT_Panel/BTN_Confirm");
    Tap(*yes);
    // The reward popup opens during the confirming tap, above the confirmation that is still
    // closing.
    EXPECT_NE(Ui().GetTopPopup<RewardClaimPopup>(), nullptr);
    Tap(*yes); // the confirmation is closing under the reward: a second tap buys nothing
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::Diamond), 10);
    EXPECT_EQ(wallet.Get(Enums::ECurrencyType::ForgeStone), stones + 100);
}
