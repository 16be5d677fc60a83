/*
 * Shows the dungeons as a column of cards and passes the chosen one on to DungeonInfoPopup. Build
 * creates the cards, Awake connects the two playable ones and disables the third, and a press ends
 * in Open, which checks the key before any info popup is created. The key check, the name keys and
 * the toast text all come from DungeonInfoPopup, so both popups follow the same rules.
 */
#include "UIs/Popup/DungeonListPopup.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/DungeonInfoPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;
using Enums::EDungeonType;

namespace {

// The cards are placed at -170, -620 and -1070, a step of 450, so a height of 400 leaves 50
// between them. A change of height needs new positions in Build.
constexpr Engine::Vec2 CardSize{840, 400};

// A card whose body is the button: the dungeon's picture with its name on a strip below.
UIButton& Card(Engine::UiBuilder& ui, const std::string& name, float y, const std::string& sprite,
               const std::string& lkey) {
    UIButton& button =
        UIKit::ImageButton(ui, name, UiRect::At(Anchor::TopCenter, {0, y}, CardSize), "PanelDark");
    Engine::UiBuilder inside = ui.Under(button.GetNode());
    // With an empty path no picture node is made at all; the locked card relies on this and gets a
    // lock image in Build instead.
    if (!sprite.empty())
        inside.Image("IMG_Thumnail", UiRect::Inset(14, 14, 14, 86), UIKit::Sprite(sprite))
            .GetComponent<Engine::Image>()
            ->SetRaycastTarget(false);
    Localizer& text = UIKit::Text(inside, "LBL_Name", UiRect::At(Anchor::BottomCenter, {0, 42}, {800, 74}),
                                  lkey, 50, Engine::Color::White());
    text.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    return button;
}

} // namespace

// The name keys are read from the table once, here, so DungeonTable has to be loaded before the
// popup is built; otherwise NameKey returns an empty key for the cards.
Engine::Node& DungeonListPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {960, 1560});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_dungeon");
    UIButton& skill = Card(ui, "BTN_Skill", -170, "Sprites/UIs/Dungeon/SkillDungeon_Thumbnail",
                           DungeonInfoPopup::NameKey(EDungeonType::SkillDungeon));
    UIButton& unit = Card(ui, "BTN_Unit", -620, "Sprites/UIs/Dungeon/UnitDungeon_Thumbnail",
                          DungeonInfoPopup::NameKey(EDungeonType::UnitDungeon));
    UIButton& lock = Card(ui, "BTN_Lock", -1070, "", "lkey_unlock_condition_WaitUpdate");
    ui.Under(lock.GetNode())
        .Image("IMG_Lock", UiRect::At(Anchor::Center, {0, 40}, {180, 180}), UIKit::Common("Lock"))
        .GetComponent<Engine::Image>()
        ->SetRaycastTarget(false);
    auto& popup = frame.root->AddComponent<DungeonListPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._BTN_Skill = &skill;
    popup._BTN_Unit = &unit;
    popup._BTN_Lock = &lock;
    return *frame.root;
}

// The locked card is made non-interactable and gets no handler, so it never reaches Open.
void DungeonListPopup::Awake() {
    UIPopup::Awake();
    if (_BTN_Lock) _BTN_Lock->SetInteractable(false);
    if (_BTN_Skill)
        _skillToken = _BTN_Skill->OnButtonReleased.Subscribe([this] { Open(EDungeonType::SkillDungeon); });
    if (_BTN_Unit)
        _unitToken = _BTN_Unit->OnButtonReleased.Subscribe([this] { Open(EDungeonType::UnitDungeon); });
}

// Removes the handlers that capture this; a token of 0 marks a card that was never connected.
void DungeonListPopup::OnDestroy() {
    if (_BTN_Skill && _skillToken) _BTN_Skill->OnButtonReleased.Unsubscribe(_skillToken);
    if (_BTN_Unit && _unitToken) _BTN_Unit->OnButtonReleased.Unsubscribe(_unitToken);
    _skillToken = _unitToken = 0;
}

// The popup does not close itself here. Init must follow OpenPopup directly, since a freshly
// opened info popup has no dungeon data in its widgets yet.
void DungeonListPopup::Open(EDungeonType type) {
    auto& ui = SystemRegistry::Get<UISystem>();
    if (!DungeonInfoPopup::HoldsKey(type)) {
        if (auto* toast = ui.ShowToast<ToastBase>()) toast->SetText(DungeonInfoPopup::NotEnoughKey);
        return;
    }
    if (auto* info = ui.OpenPopup<DungeonInfoPopup>()) info->Init(type);
}

} // namespace Brimhold::UI
