/*
 * Tests small display elements against the real currency and loadout systems: reward and inventory
 * slots, the egg animation, counters and stat rows. Each test builds its element on the fixture's
 * canvas, hands it its parts, lets time run and then reads the labels, images and scales. Many
 * values move over time, so what is read right after a call is the start of an animation, and the
 * final value appears only after a Run. Elements that subscribe to a system are wired while
 * inactive and begin to follow it once they are switched on.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "UIs/Element/CombatPower.hpp"
#include "UIs/Element/CurrencyBox.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Element/EggAnimator.hpp"
#include "UIs/Element/InventorySlotView.hpp"
#include "UIs/Element/RewardSlotView.hpp"
#include "UIs/Element/StatSlot.hpp"
#include "UIs/Module/LabelValueChanger.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/NumberText.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "anim/Animator.hpp"
#include "game/ui/UiWorld.hpp"
#include "render/ParticleEmitter.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"

using namespace Brimhold;
using namespace Brimhold::UI;
using Engine::UiRect;

namespace {

struct ElementTest : UiTest::UiCanvasWorld {
    // Makes a label together with the component that counts its number up or down. The node is
    // active itself, so callers add it under an inactive parent to keep it still until everything
    // is wired.
    LabelValueChanger& Counter(Engine::Node& parent, const std::string& name) {
        Engine::Node& node = Engine::UiBuilder(parent).Label(name, UiRect::Fill(), "", 30);
        auto& counter = node.AddComponent<LabelValueChanger>();
        counter.SetParts(&node, node.GetComponent<Engine::Label>());
        return counter;
    }
    static std::string Text(Engine::Node& node) { return node.GetComponent<Engine::Label>()->Text(); }
};

} // namespace

TEST_F(ElementTest, ASlotShowsItsRewardPopsInAndCanDropItsClicks) {
    auto& slot = SlotView::Build<RewardSlotView>(*canvas, "Slot");
    EXPECT_EQ(slot.GetParts().body->LocalScale().x, 0.0f); // popping in from nothing
    // Besides showing the end of the pop, this gives the body its full size, which the taps below
    // need in order to hit it.
    Run(0.2);
    EXPECT_FLOAT_EQ(slot.GetParts().body->LocalScale().x, 1.0f);
    slot.SetReward({Enums::ECurrencyType::Diamond, 250});
    EXPECT_EQ(slot.GetParts().info->Text(), "250");
    // Checked first, because the comparison below would also pass if both sprites were null.
    ASSERT_NE(slot.GetParts().icon->GetSprite(), nullptr);
    EXPECT_EQ(slot.GetParts().icon->GetSprite(), CurrencyIcon::Of(Enums::ECurrencyType::Diamond));

    slot.ToggleEffect(true);
    slot.FillEffect(0.25f);
    EXPECT_TRUE(slot.GetParts().effect->GetNode().ActiveSelf());
    // The effect covers what is still missing, so the fill is turned round: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(slot.GetParts().effect->FillAmount(), 0.75f);

    int clicks = 0;
    slot.AddClickEvent([&] { ++clicks; });
    Tap(*slot.GetParts().body);
    EXPECT_EQ(clicks, 1);
    slot.ClearClickEvent();
    Tap(*slot.GetParts().body);
    // Still 1: the second tap reached the body but found no listener left.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ElementTest, AShardCountFillsFromEmptyEachTime) {
    auto& slot = SlotView::Build<InventorySlotView>(*canvas, "Slot");
    Engine::Node& barNode = ui.Empty("Bar", UiRect::At(Engine::Anchor::Center, {}, {200, 30}));
    // The bar stays inactive until SetParts, so that it does not wake without its back image. The
    // other two parts are optional and left null.
    barNode.SetActive(false);
    Engine::Node& back = Engine::UiBuilder(barNode).Image("Back", UiRect::Fill(), Engine::Color::Black());
    auto& bar = barNode.AddComponent<UIProgressBar>();
    bar.SetParts(back.GetComponent<Engine::Image>(), nullptr, nullptr);
    barNode.SetActive(true);
    Engine::Node& mark = ui.Empty("OBJ_Equipped", UiRect::Fill());
    slot.SetExtras(&bar, &mark, nullptr);
    slot.SetCount(4, 5);
    EXPECT_FLOAT_EQ(bar.Max(), 5.0f);
    // The maximum applies at once but the value climbs from empty, so right after the call it is
    // still below 1 and reaches 4 only later.
    EXPECT_LT(bar.Value(), 1.0f);
    Run(0.4);
    EXPECT_FLOAT_EQ(bar.Value(), 4.0f);
    // The same numbers again on purpose: the fill must restart even though nothing changed.
    slot.SetCount(4, 5);
    EXPECT_LT(bar.Value(), 1.0f);
    slot.SetEquipped(false);
    EXPECT_FALSE(mark.ActiveSelf());
    slot.SetRedDotPath("Root/Loadout/Skill/Inventory/2000"); // without a red dot: nothing to rebind
}

TEST_F(ElementTest, TheEggOpeningStretchesToItsTargetLength) {
    Engine::Node& node = ui.Empty("Egg", UiRect::Fill());
    auto& animator = node.AddComponent<Engine::Animator>();
    // The state is registered at its unstretched length, BaseDuration, so that the animator's
    // speed alone accounts for the change in length.
    animator.AddState({EggAnimator::OpenState, EggAnimator::BaseDuration, false, ""});
    std::vector<Engine::ParticleEmitter*> particles;
    for (int i = 0; i < 7; ++i)
        particles.push_back(
            &node.AddChild("FX_" + std::to_string(i)).AddComponent<Engine::ParticleEmitter>());
    // Switched off by hand, so an emitter found running at the end can only have been started by
    // the egg.
    for (auto* p : particles) p->SetEmitting(false);
    auto& egg = node.AddComponent<EggAnimator>();
    egg.SetParts(&animator, particles);
    egg.Play(1.4f);
    // Speed is the base length over the wanted one. Here 1.4 s gives 0.5, so the base is 0.7 s,
    // and the start delays stretch by the inverse factor of 2.
    EXPECT_FLOAT_EQ(animator.Speed(), 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), EggAnimator::OpenState);
    // Only six base delays exist, so the loop stops there although seven emitters were handed in.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(egg.StartDelay(i), 2.0f * EggAnimator::_baseDelays[i]) << i;
    EXPECT_FLOAT_EQ(egg.StartDelay(6), 0.0f); // a seventh system keeps its own delay
    Run(0.25);                                // past the first burst's 0.2 s only
    EXPECT_TRUE(particles[0]->Emitting());
    EXPECT_FALSE(particles[1]->Emitting());
}

TEST_F(ElementTest, CountersFollowTheWalletAndTheCombatPower) {
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Gold is added before the box wakes, so the first check proves that it picks up the current
    // balance on activation and without counting up.
    wallet.Add(Enums::ECurrencyType::Gold, 120);
    Engine::Node& boxNode = ui.Empty("CurrencyBox", UiRect::At(Engine::Anchor::Center, {}, {300, 80}));
    boxNode.SetActive(false);
    Engine::Node& icon = Engine::UiBuilder(boxNode).Image("IMG_Icon", UiRect::Fill(), Engine::Color::White());
    auto& amount = Counter(boxNode, "LBL_Amount");
    boxNode.AddComponent<CurrencyBox>().SetParts(icon.GetComponent<Engine::Image>(), &amount,
                                                 Enums::ECurrencyType::Gold);
    boxNode.SetActive(true);
    EXPECT_EQ(Text(amount.GetNode()), "120");
    EXPECT_EQ(icon.GetComponent<Engine::Image>()->GetSprite(), CurrencyIcon::Of(Enums::ECurrencyType::Gold));
    wallet.Add(Enums::ECurrencyType::Gold, 80);
    Run(0.4);
    EXPECT_EQ(Text(amount.GetNode()), "200");
    boxNode.SetActive(false);
    // The wallet now holds 201 but the label stays at 200. Nothing here tests catching up, only
    // that a hidden box ignores changes.
    wallet.Add(Enums::ECurrencyType::Gold, 1);
    Run(0.4);
    EXPECT_EQ(Text(amount.GetNode()), "200"); // a hidden box does not follow

    Engine::Node& powerNode = ui.Empty("CombatPower", UiRect::Fill());
    powerNode.SetActive(false);
    auto& power = Counter(powerNode, "LBL_Power");
    powerNode.AddComponent<CombatPower>().SetParts(&power);
    powerNode.SetActive(true);
    Run(0.4);
    // The expected number is read from the loadout system and rounded the same way, so a change in
    // the shipped balance data does not break the test.
    const auto expected = NumberText::RoundHalfEven(SystemRegistry::Get<LoadoutSystem>().CombatPower());
    EXPECT_EQ(Text(power.GetNode()), std::to_string(expected));
}

TEST_F(ElementTest, AStatRowShowsTheHerosValueAndExplainsItOnATap) {
    Engine::Node& node = ui.Empty("StatSlot", UiRect::At(Engine::Anchor::Center, {}, {800, 120}));
    Engine::UiBuilder in(node);
    Localizer& name = UIKit::Text(in, "LBL_Label", UiRect::Fill(), "", 30);
    Engine::Node& info = in.Label("LBL_Info", UiRect::Fill(), "", 30);
    UIButton& body = UIKit::Button(in, "BTN_Body", UiRect::Fill(), "Button_Gray", "");
    auto& slot = node.AddComponent<StatSlot>();
    slot.SetParts(&name, info.GetComponent<Engine::Label>(), &body);
    // Init comes after SetParts because it writes the name and the value into those labels. The
    // key is built from the stat's name, and the tap's explanation uses the same key with _desc
    // added.
    slot.Init(Enums::EStatType::AttackDamage);
    EXPECT_EQ(name.LKey(), "lkey_stat_AttackDamage");
    // Taken from the hero's own modifier, the source the row has to agree with, and formatted by
    // the same helper.
    const float value =
        SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()->GetStat(Enums::EStatType::AttackDamage);
    EXPECT_EQ(info.GetComponent<Engine::Label>()->Text(), StatSlot::ValueText(value, false));
    Tap(body.GetNode());
    ASSERT_EQ(Ui().Toasts().size(), 1u);
    EXPECT_EQ(dynamic_cast<ToastBase*>(Ui().Toasts()[0])->Label()->LKey(), "lkey_stat_AttackDamage_desc");
}
