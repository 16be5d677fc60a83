/*
 * Shows one skill or unit in detail and lets the player level it up or move it in and out of the
 * loadout. BuildAs creates the popup and its widgets, Awake connects the buttons, and Init chooses
 * the entry and draws it through Refresh. Upgrade spends shards, raises the level and calls
 * Refresh again, whereas Equip closes the popup once it has changed the loadout. What differs
 * between skills and units comes in through TTraits, and the explicit instantiations at the end
 * make both versions available to other source files.
 */
#include "UIs/Popup/CollectionInfoPopup.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "Common/Utils/StringUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/Slider.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

constexpr const char* EquipFailedKey = "lkey_equip_failed";

// The shortest text that reads back as the same float ("1.5", "2").
std::string FloatText(float value) {
    char text[32];
    // Plain to_chars picks the shortest form, where std::to_string would give "1.500000" for 1.5.
    // It writes no terminating zero, so the string is built from the returned end pointer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// One decimal at most, a trailing zero dropped ("1.5", "2").
std::string IntervalText(float seconds) {
    char text[32];
    // Rounds to tenths before printing, with halves going away from zero: 1.25 becomes 12.5, then
    // 13, and prints as "1.3". 2.04 becomes 20 and prints as "2.0", which the next step shortens
    // to "2".
    const auto result = std::to_chars(text, text + sizeof text, std::round(seconds * 10.0f) / 10.0f,
                                      std::chars_format::fixed, 1);
    std::string out(text, result.ptr);
    if (out.size() > 2 && out.ends_with(".0")) out.resize(out.size() - 2);
    // A tiny negative value such as -0.04 rounds to negative zero, prints as "-0.0" and is cut to
    // "-0"; the sign is dropped here.
    if (out == "-0") out = "0";
    return out;
}

// For text that the code writes itself, such as numbers. Text that comes from a localization key
// goes through UIKit::Text or Caption instead, which return a Localizer.
Engine::Label& PlainLabel(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect, float size,
                          Engine::Color color, Engine::TextAlign align = Engine::TextAlign::Center) {
    auto& label = *ui.Label(name, rect, "", size, color).GetComponent<Engine::Label>();
    label.SetAlignment(align);
    return label;
}

Localizer& Caption(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect,
                   const std::string& key) {
    Localizer& text = UIKit::Text(ui, name, rect, key, 40, UIKit::Gold);
    text.GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    return text;
}

} // namespace

// Creates the frame, adds the concrete popup type T to its root and lets the shared base lay out
// the widgets. T has to derive from this class, since BuildParts is called through it. The entry
// itself is not known yet: _id stays -1 until Init.
template <class TTraits>
template <class T>
Engine::Node& CollectionInfoPopup<TTraits>::BuildAs(Engine::Node& parent, const char* typeName) {
    auto frame = UIKit::Popup(parent, typeName, {940, 1400});
    auto& popup = frame.root->template AddComponent<T>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup.BuildParts(*frame.panel);
    return *frame.root;
}

template <class TTraits>
void CollectionInfoPopup<TTraits>::BuildParts(Engine::Node& panel) {
    Engine::UiBuilder ui(panel);
    Engine::Node& ribbon =
        ui.Image("IMG_Ribbon", UiRect::At(Anchor::TopCenter, {0, 46}, {760, 150}), UIKit::Common("Ribbon"));
    Engine::UiBuilder onRibbon = ui.Under(ribbon);
    _LBL_Name =
        &UIKit::Text(onRibbon, "LBL_Name", UiRect::Inset(60, 18, 60, 44), "", 58, Engine::Color::White());
    _LBL_Name->GetNode().template GetComponent<Engine::Label>()->SetBold(true);
    _BTN_Close = &UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::TopRight, {-24, -24}, {110, 110}),
                                "Button_Round_Gray", "");
    // The cross lies on top of the button, so it must not take the pointer, or clicks on it would
    // not reach the button beneath.
    ui.Under(_BTN_Close->GetNode())
        .Image("IMG_Close", UiRect::Inset(22, 22, 22, 22), UIKit::Common("Close"))
        .template GetComponent<Engine::Image>()
        ->SetRaycastTarget(false);
    BuildCard(ui);
    BuildFacts(ui);
    // The button hands back its Localizer because Refresh switches this text between equip and
    // unequip. The upgrade text stays the same, so the button below keeps no pointer to its own.
    _BTN_Equip = &UIKit::Button(ui, "BTN_Equip", UiRect::At(Anchor::BottomCenter, {-210, 70}, {380, 150}),
                                "Button_Blue", "lkey_equip", &_LBL_Equip);
    _BTN_Upgrade = &UIKit::Button(ui, "BTN_Upgrade", UiRect::At(Anchor::BottomCenter, {210, 70}, {380, 150}),
                                  "Button_Orange", "lkey_upgrade");
}

template <class TTraits>
void CollectionInfoPopup<TTraits>::BuildCard(Engine::UiBuilder& ui) {
    Engine::Node& slotHolder = ui.Empty("RECT_Slot", UiRect::At(Anchor::TopLeft, {60, -150}, {260, 260}));
    // The slot gets the same size, 260, as its holder; the two have to change together.
    _OBJ_Slot = &SlotView::Build(slotHolder, "OBJ_Slot", 260);
    _OBJ_Slot->SetPlayAnimation(false);
    _LBL_Rarity = &UIKit::Text(ui, "LBL_Rarity", UiRect::At(Anchor::TopLeft, {360, -160}, {520, 80}), "", 52);
    _LBL_Rarity->GetNode().template GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    _LBL_Level = &PlainLabel(ui, "LBL_Level", UiRect::At(Anchor::TopLeft, {360, -250}, {260, 80}), 56,
                             UIKit::Ink, Engine::TextAlign::Left);
    _LBL_Level->SetOutline(0.0f);
    _LBL_Level->SetBold(true);
    Engine::Node& bar = ui.Slider("SLD_Count", UiRect::At(Anchor::TopLeft, {360, -340}, {520, 64}),
                                  Engine::Color::White(), Engine::Color::White());
    bar.template GetComponent<Engine::Image>()->SetSprite(UIKit::Common("Bar_Back"));
    // Finds the bar's filling part by the child name "Fill" and uses the result at once, so the
    // name has to match what the builder's slider creates.
    bar.Find("Fill")->template GetComponent<Engine::Image>()->SetSprite(UIKit::Common("Bar_Fill_Blue"));
    _SLD_Count = bar.template GetComponent<Engine::Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    _SLD_Count->SetInteractable(false);
    Engine::UiBuilder onBar = ui.Under(bar);
    _LBL_Count = &PlainLabel(onBar, "LBL_Count", UiRect::Fill(), 40, Engine::Color::White());
    _LBL_Count->SetBold(true);
}

template <class TTraits>
void CollectionInfoPopup<TTraits>::BuildFacts(Engine::UiBuilder& ui) {
    Engine::Node& about = ui.Image("RECT_Description", UiRect::At(Anchor::TopCenter, {0, -450}, {820, 420}),
                                   UIKit::Common("PanelDark"));
    Engine::UiBuilder inAbout = ui.Under(about);
    _LBL_Description = &UIKit::Text(inAbout, "LBL_Description", UiRect::Inset(36, 30, 36, 30), "", 42);
    _LBL_Description->GetNode().template GetComponent<Engine::Label>()->SetWrap(true);

    // Holds three lines of height 64, spaced 74 apart at 20, 94 and 168. The last one ends at 232,
    // within the panel's 250.
    Engine::Node& facts = ui.Image("RECT_Facts", UiRect::At(Anchor::TopCenter, {0, -900}, {820, 250}),
                                   UIKit::Common("PanelDark"));
    Engine::UiBuilder inFacts = ui.Under(facts);
    Caption(inFacts, "LBL_TargetCaption", UiRect::At(Anchor::TopLeft, {36, -20}, {360, 64}), "lkey_target");
    _LBL_Target =
        &UIKit::Text(inFacts, "LBL_Target", UiRect::At(Anchor::TopRight, {-36, -20}, {400, 64}), "", 42);
    _LBL_Target->GetNode().template GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Right);
    Caption(inFacts, "LBL_IntervalCaption", UiRect::At(Anchor::TopLeft, {36, -94}, {360, 64}),
            "lkey_interval");
    _LBL_IntervalValue =
        &PlainLabel(inFacts, "LBL_IntervalValue", UiRect::At(Anchor::TopRight, {-36, -94}, {400, 64}), 42,
                    UIKit::Cream, Engine::TextAlign::Right);
    // The bonus line belongs to the layout; nothing fills it yet.
    _LBL_Bonus = &PlainLabel(inFacts, "LBL_Bonus", UiRect::At(Anchor::TopLeft, {36, -168}, {240, 64}), 40,
                             UIKit::Gold, Engine::TextAlign::Left);
    _LBL_BonusStat = &PlainLabel(inFacts, "LBL_BonusStat",
                                 UiRect::At(Anchor::TopCenter, {0, -168}, {300, 64}), 40, UIKit::Cream);
    _LBL_BonusValue =
        &PlainLabel(inFacts, "LBL_BonusValue", UiRect::At(Anchor::TopRight, {-36, -168}, {240, 64}), 40,
                    UIKit::Cream, Engine::TextAlign::Right);
}

template <class TTraits>
void CollectionInfoPopup<TTraits>::Awake() {
    // This overrides Awake itself rather than a hook, so the base's own setup has to be called
    // explicitly.
    UIPopup::Awake();
    _BTN_Equip->OnButtonReleased.Subscribe([this] { Equip(); });
    _BTN_Upgrade->OnButtonReleased.Subscribe([this] { Upgrade(); });
    _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

template <class TTraits>
void CollectionInfoPopup<TTraits>::Init(int id) {
    _id = id;
    Refresh();
}

// Redraws everything from the current state of the systems, so it can be called again after any
// change. Ownership and data are separate answers: an entry the player does not own is still drawn
// if it has data, with its buttons disabled. Without data the method returns early and leaves the
// widgets as they were.
template <class TTraits>
void CollectionInfoPopup<TTraits>::Refresh() {
    std::shared_ptr<const typename TTraits::Runtime> data;
    const bool owned = SystemRegistry::Get<typename TTraits::System>().TryGet(_id, data);
    if (!data) return;
    // The loadout is searched for the id itself, so equipped does not depend on which slot holds
    // it.
    const auto& slots = TTraits::Slots(SystemRegistry::Get<LoadoutSystem>());
    const bool equipped = std::find(slots.begin(), slots.end(), _id) != slots.end();
    _OBJ_Slot->ToggleEffect(!owned);
    _BTN_Equip->SetInteractable(owned);
    _LBL_Equip->SetLKey(owned && equipped ? "lkey_unequip" : "lkey_equip");

    const auto& row = data->Data();
    const int held = SystemRegistry::Get<CurrencySystem>().Get(row.Shard());
    const int cost = data->UpgradeData().UpgradeCost();
    _OBJ_Slot->SetIcon(data->Sprite());
    _OBJ_Slot->SetFrame(IconUtil::GetFrame(row.Rarity()));
    _LBL_Name->SetLKey(row.Name());
    _LBL_Level->SetText(IconUtil::GetLevel(data->Level()));
    _LBL_Rarity->SetLKey(LkeyUtil::GetRarity(row.Rarity()).value_or(""));
    _LBL_Rarity->SetColor(LkeyUtil::GetColor(row.Rarity()));
    _LBL_Count->SetText(std::to_string(held) + " / " + std::to_string(cost));
    // The range is set before the value, so that the value is placed against this entry's price
    // and not the range left from an earlier draw. With 4 shards held and a price of 10 the bar
    // runs from 0 to 10, stands at 4 and the text reads "4 / 10".
    _SLD_Count->SetRange(0.0f, static_cast<float>(cost));
    _SLD_Count->SetValueWithoutNotify(static_cast<float>(held));

    ShowAttack(*data);
    // The next level must exist as well: shards are never taken for a level that cannot be reached.
    _BTN_Upgrade->SetInteractable(owned && held >= cost &&
                                  SystemRegistry::Get<typename TTraits::System>().CanLevelUp(_id));
}

// Fills the description, target and interval. Damage and interval may each be unset and are tested
// before being called, and an entry may have no skill or a skill without data; each case has a
// substitute, so the lines are always written.
template <class TTraits>
void CollectionInfoPopup<TTraits>::ShowAttack(const typename TTraits::Runtime& data) {
    const auto& row = data.Data();
    const auto& stat = data.Stat();
    const float damage = stat.Damage ? stat.Damage() : 0.01f;
    const EntitySkillData* attack = data.Skill() ? data.Skill()->Data() : nullptr;
    // The order of these six values is fixed by the placeholders in the localized descriptions:
    // damage first, then Arg1 to Arg5. Swapping two would put the wrong number into the text.
    // Without an attack the last five are all "0".
    _LBL_Description->SetLKey(
        row.Desc(), {StringUtil::GetRoundedFloatValue(damage), std::to_string(attack ? attack->Arg1() : 0),
                     FloatText(attack ? attack->Arg2() : 0.0f), FloatText(attack ? attack->Arg3() : 0.0f),
                     FloatText(attack ? attack->Arg4() : 0.0f), std::to_string(attack ? attack->Arg5() : 0)});
    _LBL_Target->SetLKey(attack ? LkeyUtil::GetTargeting(attack->TargetType()) : "");
    _LBL_IntervalValue->SetText(stat.Interval ? IntervalText(stat.Interval()) : TTraits::NoInterval);
}

template <class TTraits>
void CollectionInfoPopup<TTraits>::Upgrade() {
    auto& collection = SystemRegistry::Get<typename TTraits::System>();
    std::shared_ptr<const typename TTraits::Runtime> data;
    // Checks again what Refresh used to enable the button, since the method is public and can be
    // called without a click. It comes before the payment, so a refused level costs nothing.
    if (!collection.TryGet(_id, data) || !data || !collection.CanLevelUp(_id)) return;
    // The price is read while the entry is still at its old level. If the shards do not suffice,
    // the method ends here with the level unchanged.
    if (!SystemRegistry::Get<CurrencySystem>().TrySpend(data->Data().Shard(),
                                                        data->UpgradeData().UpgradeCost()))
        return;
    collection.LevelUp(_id);
    // Redraws first, so that the pulse which follows is played on the new level number.
    Refresh();
    PunchLevel();
}

// Swells the level number to 1.4 times its size over 0.65 and brings it back over 0.85, 1.5 in
// all. Both targets are absolute, so pulses in quick succession do not add up and the last one
// ends at scale 1.
template <class TTraits>
void CollectionInfoPopup<TTraits>::PunchLevel() {
    auto sequence = TweenUtil::Restart(_levelUpSequence, *this);
    sequence->Append(Engine::UiTweens::ScaleTo(_LBL_Level->GetNode(), PunchScale, PunchUpTime));
    sequence->Append(Engine::UiTweens::ScaleTo(_LBL_Level->GetNode(), 1.0f, PunchDownTime));
}

// Works as a switch: an entry found in a slot is taken out, any other is put in. The popup closes
// after either success and stays open with a toast if the loadout refuses the entry.
template <class TTraits>
void CollectionInfoPopup<TTraits>::Equip() {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    const auto& slots = TTraits::Slots(loadout);
    const auto found = std::find(slots.begin(), slots.end(), _id);
    if (found != slots.end()) {
        // The distance from the start is the slot index: for slots {4, 9, 2} and id 9 it is 1. It
        // is computed before Unequip runs, so a change to the slots cannot disturb it.
        TTraits::Unequip(loadout, static_cast<int>(found - slots.begin()));
        ClosePopupUI();
        return;
    }
    if (TTraits::TryEquip(loadout, _id)) {
        ClosePopupUI();
        return;
    }
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(EquipFailedKey);
}

// The member definitions live in this source file, so other files can link just the versions
// instantiated here. A further collection needs its own line.
template class CollectionInfoPopup<SkillInfoTraits>;
template class CollectionInfoPopup<UnitInfoTraits>;
// Instantiating the class does not instantiate its member templates, so BuildAs is listed
// separately for each popup type.
template Engine::Node& CollectionInfoPopup<SkillInfoTraits>::BuildAs<SkillInfoPopup>(Engine::Node&,
                                                                                     const char*);
template Engine::Node& CollectionInfoPopup<UnitInfoTraits>::BuildAs<UnitInfoPopup>(Engine::Node&,
                                                                                   const char*);

} // namespace Brimhold::UI
