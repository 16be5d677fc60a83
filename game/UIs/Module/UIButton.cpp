/*
 * Turns pointer down and up into animations whose first callback raises the press or click event.
 * _isPressed carries the outcome between them: OnPointerUp keeps it true just for a release that
 * can be a click, and Counts reads it when the callback runs. With animation off, the same hooks
 * run at once.
 */
#include "UIs/Module/UIButton.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "audio/AudioClip.hpp"
#include "scene/Node.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiTweens.hpp"

namespace Brimhold::UI {

void UIButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    ApplyInteractableColor();
}

void UIButton::ApplyInteractableColor() {
    if (!_initializeColor || !_IMG_Body) return;
    // This replaces the image's own color, so a body with a custom tint needs _initializeColor
    // off.
    _IMG_Body->SetColor(_interactable ? Engine::Color::White() : Grey);
}

Engine::Node& UIButton::BodyNode() const { return _IMG_Body ? _IMG_Body->GetNode() : GetNode(); }

bool UIButton::ReleasedInside(const Engine::PointerEventData& data) const {
    return Engine::RectTransform::FrameOf(BodyNode()).rect.Contains(data.position);
}

void UIButton::OnPointerDown(const Engine::PointerEventData&) {
    _isPressed = true;
    PlayAnimation(true);
}

void UIButton::OnPointerUp(const Engine::PointerEventData& data) {
    if (!_isPressed) return;
    // The flag stays true after a good release because OnReleased may run later and Counts still
    // needs it. A drag released inside gives false: the sound plays but no click is raised.
    _isPressed = ReleasedInside(data) && !data.dragging;
    PlayAnimation(false);
}

void UIButton::PlayAnimation(bool isPressed) {
    if (!_isPlayAnimation) {
        isPressed ? OnPressed() : OnReleased();
        return;
    }
    auto sequence = TweenUtil::Restart(_animationSequence, *this);
    // Unscaled time lets the button respond while game time is paused.
    sequence->SetUnscaled(true);
    Engine::Node& body = BodyNode();
    // The callbacks run as the sequence starts, at the next tween update: a release in the same
    // frame as its press replaces the press before it runs.
    if (isPressed) {
        sequence->AppendCallback([this] { OnPressed(); });
        sequence->Append(Engine::UiTweens::ScaleTo(body, PressScale, PressTime));
    } else {
        sequence->AppendCallback([this] { OnReleased(); });
        sequence->Append(Engine::UiTweens::ScaleTo(body, ReleasePeak, ReleasePeakTime));
        sequence->Append(Engine::UiTweens::ScaleTo(body, 1.0f, ReleaseSettleTime));
    }
}

bool UIButton::Counts() const {
    // Tested when the callback runs, so a button disabled after the pointer event raises nothing.
    return _interactable && _isPressed && Engine::CanvasGroup::IsInteractable(GetNode());
}

void UIButton::OnPressed() {
    if (Counts()) OnButtonPressed.Invoke();
}

void UIButton::OnReleased() {
    PlaySound();
    if (Counts()) OnButtonReleased.Invoke();
}

std::shared_ptr<Engine::AudioClip> UIButton::sound() const {
    if (_sound) return _sound;
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>(DefaultSound);
}

void UIButton::PlaySound() {
    if (_isPlaySound) SystemRegistry::Get<SoundSystem>().PlaySfx(sound());
}

} // namespace Brimhold::UI
