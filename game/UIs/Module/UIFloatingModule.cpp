/*
 * Starts an endless back-and-forth tween of the body's anchored height on enable; disabling kills
 * it before restoring the stored origin, so it cannot move the body again.
 */
#include "UIs/Module/UIFloatingModule.hpp"
#include "scene/Node.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiTweens.hpp"

namespace Brimhold::UI {

Engine::RectTransform* UIFloatingModule::Body() {
    if (!_RECT_Body) _RECT_Body = GetNode().GetComponent<Engine::RectTransform>();
    return _RECT_Body;
}

void UIFloatingModule::Init() {
    auto* body = Body();
    if (!body) return;
    _origin = body->AnchoredPosition();
    if (_tween) _tween->Kill(false);
    // With y at 20 and amplitude 10, Yoyo swings between 20 and 30.
    _tween = Engine::UiTweens::AnchorYTo(*body, _origin.y + _amplitude, _duration);
    _tween->SetEase(_ease).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(*this);
}

void UIFloatingModule::OnDisable() {
    if (_tween) _tween->Kill(false);
    _tween.reset();
    if (auto* body = Body()) body->SetAnchoredPosition(_origin);
}

} // namespace Brimhold::UI
