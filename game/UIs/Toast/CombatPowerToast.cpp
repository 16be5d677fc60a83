/*
 * Shows a change of combat power as a counting number, an arrow and a signed difference. Build
 * wires the labels, the arrow and both sprites into the component, and Show fills them and starts
 * the count. Both values are rounded before they are subtracted, so the old number plus the shown
 * change gives exactly the new one.
 */
#include "UIs/Toast/CombatPowerToast.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "UIs/Module/NumberText.hpp"
#include "UIs/Module/UIKit.hpp"
#include "core/Ref.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

std::string CombatPowerToast::ChangeText(long long delta) {
    return delta >= 1 ? "+" + std::to_string(delta) : std::to_string(delta);
}

Engine::Node& CombatPowerToast::Build(Engine::Node& parent) {
    Engine::Node& root = Engine::UiBuilder::Canvas(parent, TypeName, 100);
    Engine::UiBuilder ui(root);
    Engine::Node& panel =
        ui.Image("RECT_Panel", UiRect::At(Anchor::Center, {0, 330}, {760, 150}), UIKit::Common("Toast"));
    panel.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::UiBuilder inPanel = ui.Under(panel);
    Engine::Node& prev = inPanel.Label("LBL_Prev", UiRect::At(Anchor::MiddleLeft, {60, 0}, {330, 110}), "0",
                                       64, UIKit::Gold, Engine::TextAlign::Right);
    Engine::Node& arrow =
        inPanel.Image("IMG_Arrow", UiRect::At(Anchor::Center, {40, 0}, {80, 80}), IconUtil::GetUpIcon());
    arrow.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::Node& changed =
        inPanel.Label("LBL_Changed", UiRect::At(Anchor::MiddleRight, {-40, 0}, {250, 100}), "", 54,
                      Engine::Color::Rgb255(120, 235, 120), Engine::TextAlign::Left);
    for (Engine::Node* n : {&prev, &changed}) n->GetComponent<Engine::Label>()->SetBold(true);
    auto& toast = root.AddComponent<CombatPowerToast>();
    toast.SetPanel(&panel);
    toast._LBL_Prev = prev.GetComponent<Engine::Label>();
    toast._LBL_Changed = changed.GetComponent<Engine::Label>();
    toast._IMG_Arrow = arrow.GetComponent<Engine::Image>();
    toast._up = IconUtil::GetUpIcon();
    toast._down = IconUtil::GetDownIcon();
    return root;
}

// From 100.4 to 121.3 the toast shows 100 and "+21", then counts to 121. With the default delay
// and count time that takes one second, half of the base class's default duration.
void CombatPowerToast::Show(float prev, float current, float delay) {
    const long long p = NumberText::RoundHalfEven(prev), c = NumberText::RoundHalfEven(current);
    const long long delta = c - p;
    // A change of 0 gets the up arrow and, below, the same colour as a gain.
    if (_IMG_Arrow) _IMG_Arrow->SetSprite(delta < 0 ? _down : _up);
    if (_LBL_Prev) _LBL_Prev->SetText(std::to_string(p));
    if (_LBL_Changed) {
        _LBL_Changed->SetText(ChangeText(delta));
        _LBL_Changed->SetColor(delta < 0 ? Engine::Color::Rgb255(255, 110, 100)
                                         : Engine::Color::Rgb255(120, 235, 120));
    }
    // A count left over from an earlier Show would go on writing its own numbers into the same
    // label.
    if (_count) _count->Kill(false);
    Engine::Ref<Engine::Label> label(_LBL_Prev);
    // The tween runs the remaining change down to 0, so its last step yields c itself; with 7.6
    // left before 121 the label reads 113. The label is looked up through the Ref at each step
    // because it may be gone by then.
    _count =
        Engine::Tween::Value(static_cast<float>(delta), 0.0f, _countDuration, [label, c](float remaining) {
            if (auto* l = label.Get()) l->SetText(std::to_string(NumberText::RoundHalfEven(c - remaining)));
        });
    _count->SetDelay(delay).SetEase(Engine::Ease::OutCubic).SetUnscaled(true).SetLink(*this);
}

} // namespace Brimhold::UI
