/*
 * Animates a number label towards each new amount while a node is scaled up and back. SetAmount
 * starts both effects: Count moves the shown number from the last target to the new one, and Punch
 * scales the body. Each effect has its own tween, which Kept makes once and later calls restart
 * with a new duration. The tween callbacks read their end points from fields, so these are written
 * before the restart.
 */
#include "UIs/Module/LabelValueChanger.hpp"
#include "UIs/Module/NumberText.hpp"
#include "app/Time.hpp"
#include "scene/Node.hpp"
#include "tween/Ease.hpp"
#include "ui/Label.hpp"
#include <algorithm>
#include <limits>
#include <string>

namespace Brimhold::UI {

namespace {
// The punch: up to PeakScale in its first quarter, on to TopScale over the half, back to 1.
constexpr float PeakScale = 1.3f;
constexpr float TopScale = 1.35f;
constexpr float RiseEnd = 0.25f;
constexpr float HoldEnd = 0.75f;

Engine::Vec2 EaseOut(Engine::Vec2 from, float to, float t) {
    return Engine::Vec2::Lerp(from, Engine::Vec2{to, to}, Engine::Evaluate(Engine::Ease::OutQuad, t));
}
} // namespace

LabelValueChanger::~LabelValueChanger() {
    // The manager may still hold them for a frame; they must not call into a gone component.
    if (_count) _count->Kill(false);
    if (_punch) _punch->Kill(false);
}

void LabelValueChanger::SetAmount(float value, float duration) {
    const auto rounded = NumberText::RoundHalfEven(value);
    // The rounded value is 64-bit, so it is limited before the cast: 3000000000 becomes
    // 2147483647.
    const auto clamped =
        std::clamp<std::int64_t>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SetAmount(static_cast<int>(clamped), duration);
}

void LabelValueChanger::SetAmount(int value, float duration) {
    Count(_currentValue, value, duration);
    Punch(duration);
    // Set after Count, which needs the old value as its start. From here CurrentValue is the
    // target, even while the label is still counting.
    _currentValue = value;
}

void LabelValueChanger::OnDisable() {
    if (_count) _count->Kill(false);
    if (_punch) _punch->Kill(false);
}

Engine::Tween& LabelValueChanger::Kept(std::shared_ptr<Engine::Tween>& tween, Apply apply) {
    if (!tween) {
        // The zero duration is a placeholder; Count and Punch set the real one before each
        // restart.
        tween = Engine::Tween::Value(0.0f, 1.0f, 0.0f, [this, apply](float t) { (this->*apply)(t); });
        tween->SetEase(Engine::Ease::Linear).SetLink(*this);
    }
    return *tween;
}

void LabelValueChanger::Count(int from, int to, float duration) {
    if (duration <= 0.001f) {
        // A count still running would overwrite the final number on its next step, so it is ended
        // first.
        if (_count) _count->Kill(false);
        Show(to);
        return;
    }
    _countFrom = from;
    _countTo = to;
    Engine::Tween& tween = Kept(_count, &LabelValueChanger::ApplyCount);
    tween.SetDuration(duration).Restart();
    // The count shows its first step at once, with this frame's time.
    tween.Step(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
}

void LabelValueChanger::Punch(float duration) {
    Engine::Node& body = _RECT_Body ? *_RECT_Body : GetNode();
    _punchBody.Reset(&body);
    // Starting from the present scale keeps a punch that interrupts another from jumping.
    _punchFrom = body.LocalScale();
    Kept(_punch, &LabelValueChanger::ApplyPunch).SetDuration(duration).Restart();
}

void LabelValueChanger::ApplyCount(float t) {
    // The difference is taken in double because two int values of opposite sign can be too far
    // apart for int. From 100 to 200, t = 0.25 shows 125.
    Show(NumberText::RoundHalfEven(_countFrom +
                                   static_cast<double>(t) * (static_cast<double>(_countTo) - _countFrom)));
}

void LabelValueChanger::ApplyPunch(float t) {
    Engine::Node* body = _punchBody.Get();
    if (!body) return;
    // Each part stretches its share of t to 0..1. At t = 0.5 the middle part is at (0.5 - 0.25) /
    // 0.5 = 0.5, before easing, on its way from 1.3 to 1.35.
    if (t < RiseEnd)
        body->SetLocalScale(EaseOut(_punchFrom, PeakScale, t / RiseEnd));
    else if (t < HoldEnd)
        body->SetLocalScale(EaseOut({PeakScale, PeakScale}, TopScale, (t - RiseEnd) / (HoldEnd - RiseEnd)));
    else
        body->SetLocalScale(EaseOut({TopScale, TopScale}, 1.0f, (t - HoldEnd) / (1.0f - HoldEnd)));
}

void LabelValueChanger::Show(long long value) {
    if (_LBL_Value) _LBL_Value->SetText(std::to_string(value));
}

} // namespace Brimhold::UI
