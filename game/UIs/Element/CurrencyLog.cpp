/*
 * Shows one gain or loss of currency, holds it, fades it out and then calls the owner's release
 * action. Build creates the line switched off, and neither it nor Init switches it on, so that is
 * left to the owner. Init fills the labels and calls Play, which runs hold and fade on a single
 * reused tween. _holding is true from Play until the first fade step and tells FadeNow whether
 * there is a hold to cut short.
 */
#include "UIs/Element/CurrencyLog.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/UIKit.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>
#include <cstdlib>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

constexpr float IconSize = 56.0f;
constexpr float FontSize = 44.0f;
// The right edge of the digits: 240 - 56 - 8 = 176, which leaves a gap of 8 before the icon.
constexpr float AmountRight = CurrencyLog::Width - IconSize - 8.0f;
// A rough digit width of the bold font, to keep the sign beside the number.
constexpr float DigitWidth = FontSize * 0.56f;
constexpr float SignWidth = 30.0f;

// Both labels are right-aligned, so the sign sits against the right edge of its box, where the
// digits begin.
Engine::Label& LineLabel(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect) {
    Engine::Node& node = ui.Label(name, rect, "", FontSize, UIKit::Gold, Engine::TextAlign::Right);
    auto* label = node.GetComponent<Engine::Label>();
    label->SetBold(true);
    label->SetOutline(3.0f, Engine::Color{UIKit::Ink.r, UIKit::Ink.g, UIKit::Ink.b, 0.95f});
    return *label;
}

} // namespace

CurrencyLog& CurrencyLog::Build(Engine::Node& parent, const std::string& name) {
    Engine::UiBuilder outer(parent);
    Engine::Node& root = outer.Empty(name, UiRect::At(Anchor::TopRight, {}, {Width, Height}));
    // The node is off while its parts are added, and it is still off when the line is returned.
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    auto& line = root.AddComponent<CurrencyLog>();
    line._canvasGroup = &root.AddComponent<Engine::CanvasGroup>();
    line._canvasGroup->SetBlocksRaycasts(false); // the log never takes a tap from the field
    line._LBL_Sign = &LineLabel(ui, "LBL_Sign", UiRect::At(Anchor::MiddleLeft, {0, 0}, {SignWidth, Height}));
    line._LBL_Amount = &LineLabel(
        ui, "LBL_Amount", UiRect::At(Anchor::MiddleLeft, {SignWidth, 0}, {AmountRight - SignWidth, Height}));
    Engine::Node& icon = ui.Image("IMG_Icon", UiRect::At(Anchor::MiddleRight, {0, 0}, {IconSize, IconSize}),
                                  nullptr, Engine::Color::White());
    line._IMG_Icon = icon.GetComponent<Engine::Image>();
    line._IMG_Icon->SetPreserveAspect(true);
    line._IMG_Icon->SetRaycastTarget(false);
    return line;
}

void CurrencyLog::Init(Enums::ECurrencyType currencyType, int amount, float duration, float fadeoutDuration,
                       ReleaseAction onRelease) {
    // Leaves before the release action is stored, so an amount of 0 never calls it and the line
    // keeps its former state.
    if (amount == 0) return;
    _onRelease = std::move(onRelease);
    _currency = currencyType;
    if (_canvasGroup) _canvasGroup->SetAlpha(1.0f);
    if (_LBL_Sign) _LBL_Sign->SetText(amount > 0 ? "+" : "-");
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in
    // int.
    if (_LBL_Amount) _LBL_Amount->SetText(std::to_string(std::llabs(static_cast<long long>(amount))));
    // Must follow the amount text, whose length decides where the sign goes.
    PlaceSign();
    if (_IMG_Icon)
        if (auto sprite = CurrencyIcon::Of(currencyType)) _IMG_Icon->SetSprite(std::move(sprite));
    // Play reads this, so it is set first.
    _fadeoutDuration = fadeoutDuration;
    Play(duration);
}

void CurrencyLog::FadeNow() {
    // Once the fade has begun _holding is false, so further calls do not restart it.
    if (_holding) Play(0.0f);
}

void CurrencyLog::OnDisable() {
    // Makes a FadeNow on a disabled line do nothing.
    _holding = false;
    if (_fadeTween) _fadeTween->Kill(false);
}

void CurrencyLog::Play(float hold) {
    // One kept tween holds, then fades: a log line shows on every gain, so it makes nothing new.
    if (!_fadeTween) {
        _fadeTween = Engine::Tween::Value(0.0f, 1.0f, 0.0f, [this](float t) { ApplyFade(t); });
        _fadeTween->SetEase(Engine::Ease::Linear).SetLink(*this);
    }
    _holding = true;
    _fadeFrom = Alpha();
    // The hold is the tween's delay and the fade its duration. Both are set again on each run,
    // since FadeNow passes a hold of 0 and Init may bring a new fade time.
    _fadeTween->SetDelay(std::max(hold, 0.0f)).SetDuration(_fadeoutDuration).OnComplete([this] {
        if (_onRelease) _onRelease(*this);
    });
    _fadeTween->Restart();
}

void CurrencyLog::ApplyFade(float t) {
    // The first step after the delay marks the end of the hold.
    if (_holding) {
        _holding = false;
        _fadeFrom = Alpha(); // the fade starts where the hold left it
    }
    // Scales from the alpha stored at the start, not the current one, which would compound: from
    // 0.8, t = 0.5 gives 0.4 and t = 1 gives 0.
    if (_canvasGroup) _canvasGroup->SetAlpha(_fadeFrom * (1.0f - t));
}

void CurrencyLog::PlaceSign() {
    if (!_LBL_Sign || !_LBL_Amount) return;
    auto* rect = _LBL_Sign->GetNode().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    const float textWidth = DigitWidth * static_cast<float>(_LBL_Amount->Text().size());
    // For "250" the text is about 3 * 24.64 = 73.92 wide, so the sign goes to 176 - 73.92 - 30 =
    // 72.08. From six characters on the result is below 0 and is held at the left edge.
    const float x = std::max(0.0f, AmountRight - textWidth - SignWidth);
    rect->SetAnchoredPosition({x, 0.0f});
}

float CurrencyLog::Alpha() const { return _canvasGroup ? _canvasGroup->Alpha() : 1.0f; }

const std::string& CurrencyLog::SignText() const {
    // The method returns a reference, so the fallback string has to outlive the call.
    static const std::string none;
    return _LBL_Sign ? _LBL_Sign->Text() : none;
}

const std::string& CurrencyLog::AmountText() const {
    static const std::string none;
    return _LBL_Amount ? _LBL_Amount->Text() : none;
}

} // namespace Brimhold::UI
