/*
 * Builds the popup for a single dungeon and carries out its two actions, entering a run or
 * sweeping. Build lays out empty widgets and hands their pointers to the component, Awake connects
 * the buttons, and Init then fills the widgets from DungeonSystem for a given type. Init also
 * stores that type, and Try and Sweep read it to know which dungeon they act on, so Init has to
 * run before a button is pressed. The level data and the wallet are looked up again at each press,
 * not kept from Init.
 */
#include "UIs/Popup/DungeonInfoPopup.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/GameScenes.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DungeonTable.hpp"
#include "Models/StaticData/DungeonConfig.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/LockableButton.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;
using Enums::EDungeonType;

namespace {

// For text set directly with SetText, such as amounts, in contrast to the Localizer texts that are
// given a key.
Engine::Label& PlainLabel(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect, float size,
                          Engine::Color color, Engine::TextAlign align) {
    Engine::Label& label = UIKit::Value(ui, name, rect, size, color, align);
    label.SetBold(true);
    return label;
}

// Without a sprite name the image starts empty and Init gives it a sprite later. Raycasts are off
// so that a picture lying on a button, like the lock in SweepButton, does not take the press meant
// for the button.
Engine::Image& Picture(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect,
                       const std::string& sprite = "") {
    auto* image =
        ui.Image(name, rect, sprite.empty() ? nullptr : UIKit::Common(sprite)).GetComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return *image;
}

// A sweep button bound to its unlock; while locked a dim cover with a lock lies over it.
LockableButton& SweepButton(Engine::UiBuilder& ui, const std::string& name, Enums::EUnlockType condition) {
    // Both sweep buttons get this same rectangle, which works because Init shows at most one of
    // them. BTN_Try sits at x -200 with the same width of 360, so the centres are 400 apart and a
    // gap of 40 remains.
    Engine::Node& node = ui.Image(name, UiRect::At(Anchor::BottomCenter, {200, 100}, {360, 150}),
                                  UIKit::Common("Button_Blue"));
    auto& button = node.AddComponent<LockableButton>();
    button.SetBody(node.GetComponent<Engine::Image>());
    button.SetCondition(condition);
    Engine::UiBuilder inside = ui.Under(node);
    Localizer& text = UIKit::Text(inside, "LBL_" + name, UiRect::Inset(16, 8, 16, 14), "lkey_sweep", 50,
                                  Engine::Color::White());
    text.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    // The button's own shape, darkened, so the cover dims it without a box around it.
    Engine::Node& cover = inside.Image("OBJ_Lock", UiRect::Fill(), UIKit::Common("Button_Blue"),
                                       Engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
    cover.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::UiBuilder onCover = inside.Under(cover);
    // The lock is a child of the cover, so it appears and disappears with it. At x -118 and 80
    // wide it spans -158 to -78, inside the left edge of the 360 wide button at -180.
    Picture(onCover, "IMG_Lock", UiRect::At(Anchor::Center, {-118, 4}, {80, 80}), "Lock");
    button.SetCover(&cover);
    return button;
}

} // namespace

// Texts and pictures that depend on the dungeon are created empty here, since the type is known
// only once Init runs. The component is added after the widgets and receives all their pointers in
// one go.
Engine::Node& DungeonInfoPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {960, 1480});
    Engine::UiBuilder ui(*frame.panel);
    Localizer& title = UIKit::Title(ui, "");
    UIButton& close = UIKit::CloseButton(ui);

    Engine::Image& thumbnail =
        Picture(ui, "IMG_Thumnail", UiRect::At(Anchor::TopCenter, {0, -170}, {820, 410}));
    Engine::Image& portrait =
        Picture(ui, "IMG_Portrait", UiRect::At(Anchor::TopLeft, {46, -136}, {150, 150}));
    Localizer& level = UIKit::Text(ui, "LBL_Level", UiRect::At(Anchor::TopCenter, {0, -596}, {500, 96}), "",
                                   66, UIKit::Gold);
    level.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    // Kept for the layout's sake; no level but the current one can be picked yet.
    UIButton& prev =
        UIKit::Button(ui, "BTN_Prev", UiRect::At(Anchor::TopCenter, {-320, -596}, {96, 96}), "Arrow", "");
    UIButton& next =
        UIKit::Button(ui, "BTN_Next", UiRect::At(Anchor::TopCenter, {320, -596}, {96, 96}), "Arrow", "");
    prev.GetNode().SetActive(false);
    next.GetNode().SetActive(false);

    Engine::Node& rewardBox = ui.Image("RECT_Reward", UiRect::At(Anchor::TopCenter, {0, -712}, {800, 290}),
                                       UIKit::Common("PanelDark"));
    Engine::UiBuilder inReward = ui.Under(rewardBox);
    UIKit::Text(inReward, "LBL_RewardTitle", UiRect::At(Anchor::TopCenter, {0, -28}, {700, 70}),
                "lkey_dungeon_reward", 46, UIKit::Cream);
    Engine::Image& rewardIcon =
        Picture(inReward, "IMG_Reward", UiRect::At(Anchor::Center, {-110, -36}, {150, 150}));
    Engine::Label& rewardAmount =
        PlainLabel(inReward, "LBL_Reward", UiRect::At(Anchor::Center, {90, -36}, {260, 100}), 70,
                   Engine::Color::White(), Engine::TextAlign::Left);

    Engine::Image& costIcon =
        Picture(ui, "IMG_Cost", UiRect::At(Anchor::TopCenter, {-100, -1030}, {110, 110}));
    // Held and needed amounts are two labels that read as one. This one is right-aligned and ends
    // at -5 + 45 = 40, the cost label is left-aligned and starts at 100 - 60 = 40, so the digits
    // meet whatever their length.
    Engine::Label& mine = PlainLabel(ui, "LBL_Mine", UiRect::At(Anchor::TopCenter, {-5, -1040}, {90, 90}), 60,
                                     Engine::Color::White(), Engine::TextAlign::Right);
    Engine::Label& cost = PlainLabel(ui, "LBL_Cost", UiRect::At(Anchor::TopCenter, {100, -1040}, {120, 90}),
                                     60, UIKit::Cream, Engine::TextAlign::Left);

    UIButton& enter = UIKit::Button(ui, "BTN_Try", UiRect::At(Anchor::BottomCenter, {-200, 100}, {360, 150}),
                                    "Button_Orange", "lkey_enter");
    LockableButton& skillSweep = SweepButton(ui, "BTN_SkillSweep", Enums::EUnlockType::SkillSweepOpen);
    LockableButton& unitSweep = SweepButton(ui, "BTN_UnitSweep", Enums::EUnlockType::UnitSweepOpen);

    auto& popup = frame.root->AddComponent<DungeonInfoPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._LBL_Title = &title;
    popup._IMG_Thumnail = &thumbnail;
    popup._IMG_Portrait = &portrait;
    popup._LBL_Level = &level;
    popup._BTN_Prev = &prev;
    popup._BTN_Next = &next;
    popup._IMG_Reward = &rewardIcon;
    popup._LBL_Reward = &rewardAmount;
    popup._IMG_Cost = &costIcon;
    popup._LBL_Cost = &cost;
    popup._LBL_Mine = &mine;
    popup._BTN_Try = &enter;
    popup._BTN_SkillSweep = &skillSweep;
    popup._BTN_UnitSweep = &unitSweep;
    popup._BTN_Close = &close;
    return *frame.root;
}

// Both sweep buttons lead to the same Sweep, which takes the dungeon from _type and not from the
// button pressed. Each token is kept so that OnDestroy can undo exactly this subscription.
void DungeonInfoPopup::Awake() {
    UIPopup::Awake();
    if (_BTN_Try) _tryToken = _BTN_Try->OnButtonReleased.Subscribe([this] { Try(); });
    if (_BTN_SkillSweep) _skillSweepToken = _BTN_SkillSweep->OnButtonReleased.Subscribe([this] { Sweep(); });
    if (_BTN_UnitSweep) _unitSweepToken = _BTN_UnitSweep->OnButtonReleased.Subscribe([this] { Sweep(); });
    if (_BTN_Close) _closeToken = _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

// The handlers capture this, so they must be gone before the popup is. A token of 0 means that
// nothing was subscribed, and resetting them all to 0 makes a second call harmless.
void DungeonInfoPopup::OnDestroy() {
    if (_BTN_Try && _tryToken) _BTN_Try->OnButtonReleased.Unsubscribe(_tryToken);
    if (_BTN_SkillSweep && _skillSweepToken) _BTN_SkillSweep->OnButtonReleased.Unsubscribe(_skillSweepToken);
    if (_BTN_UnitSweep && _unitSweepToken) _BTN_UnitSweep->OnButtonReleased.Unsubscribe(_unitSweepToken);
    if (_BTN_Close && _closeToken) _BTN_Close->OnButtonReleased.Unsubscribe(_closeToken);
    _tryToken = _skillSweepToken = _unitSweepToken = _closeToken = 0;
}

// The enum's integer value is the row id in DungeonTable, so the two must stay in step. The result
// is a localization key, not display text.
std::string DungeonInfoPopup::NameKey(EDungeonType type) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<DungeonTable>();
    const auto* row = table ? table->GetData(static_cast<int>(type)) : nullptr;
    return row ? row->Name() : std::string();
}

// Only asks the wallet and takes nothing. DungeonListPopup calls it before opening this popup and
// Try calls it again, as the amount held may have changed in between.
bool DungeonInfoPopup::HoldsKey(EDungeonType type) {
    const auto& config = SystemRegistry::Get<DungeonSystem>().Get(type)->Config();
    return SystemRegistry::Get<CurrencySystem>().CanSpend(config->RequiredCurrencyType(),
                                                          config->RequiredCurrencyAmount());
}

// The text is passed as a localization key. When no toast can be shown the message is dropped and
// the caller carries on.
void DungeonInfoPopup::ShowToast(const std::string& lkey) {
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(lkey);
}

// Fills every widget that varies with the dungeon. It copies values once and subscribes to
// nothing, so later changes to the wallet or level show only after another Init.
void DungeonInfoPopup::Init(EDungeonType type) {
    _type = type;
    const auto data = SystemRegistry::Get<DungeonSystem>().Get(type);
    const auto& config = *data->Config();
    _LBL_Title->SetLKey(NameKey(type));
    // Level is the number the player sees, while the reward below is looked up by Id; the two are
    // not interchangeable.
    _LBL_Level->SetLKey("lkey_dungeon_level", {std::to_string(data->Level())});
    // An empty path clears the sprite instead of asking UIKit for a nameless one; the portrait
    // below follows the same rule.
    _IMG_Thumnail->SetSprite(data->ThumnailSprite().empty() ? nullptr
                                                            : UIKit::Sprite(data->ThumnailSprite()));
    _IMG_Portrait->SetSprite(data->DifficultySprite().empty() ? nullptr
                                                              : UIKit::Sprite(data->DifficultySprite()));
    _IMG_Cost->SetSprite(CurrencyIcon::Of(config.RequiredCurrencyType()));
    _LBL_Mine->SetText(
        std::to_string(SystemRegistry::Get<CurrencySystem>().Get(config.RequiredCurrencyType())));
    // The slash belongs to this label: holding 3 of a currency when 1 is needed reads "3" followed
    // by "/1".
    _LBL_Cost->SetText("/" + std::to_string(config.RequiredCurrencyAmount()));
    // The reward of the shown level: what a clear of this run pays.
    if (const auto reward = SystemRegistry::Get<DungeonSystem>().GetReward(type, data->Id())) {
        _IMG_Reward->SetSprite(CurrencyIcon::Of(reward->Currency));
        _LBL_Reward->SetText(std::to_string(reward->Amount));
    }
    // Each comparison also switches the other dungeon's button off, so reusing the popup for
    // another type leaves no stale sweep button.
    _BTN_SkillSweep->GetNode().SetActive(type == EDungeonType::SkillDungeon);
    _BTN_UnitSweep->GetNode().SetActive(type == EDungeonType::UnitDungeon);
}

void DungeonInfoPopup::Try() {
    if (!HoldsKey(_type)) return ShowToast(NotEnoughKey);
    // A refusal from DungeonSystem leaves the popup open and loads nothing, so the scene changes
    // only after the run has been accepted.
    if (!SystemRegistry::Get<DungeonSystem>().TryEnter(_type)) return;
    // Closed before the scene load is requested. Without a current scene manager the run is still
    // entered and the popup closed, but no scene is loaded.
    ClosePopupUI();
    if (Engine::SceneManager::HasCurrent()) Engine::SceneManager::Current().LoadScene(GameScenes::Dungeon);
}

// Works in a fixed order: find the reward, take the key, pay, notify, then show. With data whose
// Id is 7 it pays the reward of row 6, although Init displays that of row 7, so the sweep pays a
// different row from the one on screen.
void DungeonInfoPopup::Sweep() {
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    const auto data = dungeons.Get(_type);
    const auto& config = *data->Config();
    // The row is looked up before the key is spent: without a level below, the key stays.
    const auto reward = dungeons.GetReward(_type, data->Id() - 1);
    if (!reward) return;
    // TrySpend is both the check and the payment, so no separate HoldsKey call is needed. When it
    // fails the method ends before anything is added, and no toast is shown.
    if (!wallet.TrySpend(config.RequiredCurrencyType(), config.RequiredCurrencyAmount())) return;
    // The wallet is credited before listeners are told and before the claim popup opens, so they
    // find the new balance. The claim popup merely presents the reward; if it cannot open, the
    // payment stands.
    wallet.Add(reward->Currency, reward->Amount);
    dungeons.NotifySwept();
    // From here on only the local reward is used and no member is touched, so the rest does not
    // depend on this popup still being open.
    ClosePopupUI();
    if (auto* claim = SystemRegistry::Get<UISystem>().OpenPopup<RewardClaimPopup>())
        claim->Init(*reward, std::string());
}

} // namespace Brimhold::UI
