/*
 * Passes on the tab's click and animates its two looks. Toggle swaps the icon and tint at once,
 * then moves the flexible width in two steps, past the goal and back to it. Pulse plays a short
 * scale hint. The two animations are kept in separate sequences, since a tab can be toggled while
 * it pulses.
 */
#include "UIs/Module/Tab.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "UIs/Module/UIButton.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/LayoutElement.hpp"
#include "ui/UiTweens.hpp"
#include <optional>

namespace Brimhold::UI {

namespace {

std::shared_ptr<Engine::Tween> FlexTo(Engine::LayoutElement& element, float to, float duration) {
    Engine::Ref<Engine::LayoutElement> ref(&element);
    // The start width is read on the first step, not when the tween is built. Toggle builds both
    // tweens up front, and the second must start where the first ended: 1.0 to 1.65, then 1.65 to
    // 1.5.
    auto from = std::make_shared<std::optional<float>>();
    auto tween = Engine::Tween::Value(0.0f, 1.0f, duration, [ref, from, to](float t) {
        auto* e = ref.Get();
        if (!e) return;
        if (!*from) *from = e->FlexibleWidth();
        e->SetFlexibleWidth(**from + (to - **from) * t);
    });
    tween->SetLink(element);
    return tween;
}

} // namespace

void Tab::Awake() {
    if (_parts.body) _parts.body->OnButtonReleased.Subscribe([this] { OnClicked.Invoke(this); });
}

void Tab::Toggle(bool isPressed) {
    if (_parts.icon) _parts.icon->SetSprite(isPressed ? _parts.close : _parts.original);
    if (_parts.bg) _parts.bg->SetColor(isPressed ? UIButton::Grey : Engine::Color::White());
    if (!_parts.layoutElement) return;
    // Game time: the bar follows game speed.
    auto sequence = TweenUtil::Restart(_widthSequence, *this);
    sequence->Append(
        FlexTo(*_parts.layoutElement, isPressed ? PressedOvershoot : IdleUndershoot, WidthStepTime));
    sequence->Append(FlexTo(*_parts.layoutElement, isPressed ? PressedWidth : IdleWidth, WidthStepTime));
}

Engine::Node& Tab::PulseNode() const { return GetNode(); }

void Tab::Pulse() {
    if (!GetNode().ActiveInHierarchy()) return;
    Engine::Node& node = PulseNode();
    // A pulse cut short can leave the node at another scale, so each one begins from 1.
    node.SetLocalScale({1.0f, 1.0f});
    auto sequence = TweenUtil::Restart(_pulseSequence, *this);
    // Runs on real time, unlike the width change, so the hint keeps its pace at any game speed.
    sequence->SetUnscaled(true);
    sequence->Append(Engine::UiTweens::ScaleTo(node, 0.85f, 0.1f));
    sequence->Append(Engine::UiTweens::ScaleTo(node, 1.15f, 0.12f));
    sequence->Append(Engine::UiTweens::ScaleTo(node, 1.0f, 0.1f));
}

} // namespace Brimhold::UI
