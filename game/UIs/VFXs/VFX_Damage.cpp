/*
 * Draws one hit as text that rises and fades over its world position. Show picks the text, size
 * and colour and resets the clock, Advance moves the clock, and Draw derives height and alpha from
 * it on each call.
 */
#include "UIs/VFXs/VFX_Damage.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brimhold::VFX {

namespace {
std::string Localized(const char* key) { return SystemRegistry::Get<LocalizationSystem>().GetText(key); }
float OutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
} // namespace

// 2.5 becomes "3", where printf alone would give "2". A value such as -0.4 rounds to negative
// zero, which the comparison turns into a plain "0". The buffer has room for the largest float,
// which takes 39 digits.
std::string VFX_Damage::FormatF0(float value) {
    // printf rounds halves to even; the hit text rounds them away from zero.
    const double rounded = std::round(static_cast<double>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

// The order of the tests sets the precedence: a dodge hides everything else, and a word replaces
// the number. The combined damage-over-time critical has to come before the two single cases,
// which would otherwise catch it.
VFX_Damage::Look VFX_Damage::LookOf(const HitContext& hit) {
    if (hit.IsDodged) return {Localized("lkey_dodge"), DodgeSize, DodgeColor};
    if (hit.IsBlocked) return {Localized("lkey_block"), BlockSize, BlockColor};
    if (hit.IsInstantKill) return {Localized("lkey_instantKill"), InstantKillSize, InstantKillColor};
    const std::string number = FormatF0(hit.Damage);
    if (hit.IsDot && hit.IsCritical) return {number, DotCriticalSize, DotCriticalColor};
    if (hit.IsDot) return {number, DotSize, DotColor};
    if (hit.IsCritical) return {number, CriticalSize, CriticalColor};
    return {number, NormalSize, NormalColor};
}

void VFX_Damage::Show(const HitContext& hit) {
    _look = LookOf(hit);
    _elapsed = 0.0f;
}

bool VFX_Damage::Advance(float dt) {
    // The cap keeps the elapsed share at 1 or below, so alpha never turns negative after a long
    // frame.
    _elapsed = std::min(_duration, _elapsed + dt);
    return Finished();
}

float VFX_Damage::Alpha() const {
    // A duration of zero counts as fully elapsed, which avoids the division. Halfway through,
    // alpha is still 0.75.
    const float t = _duration > 0.0f ? _elapsed / _duration : 1.0f;
    return 1.0f - t * t; // in-quad fade
}

void VFX_Damage::Draw(Engine::DrawContext& context, const Engine::Camera2D& camera) {
    if (_look.text.empty() || Finished()) return;
    const float t = _duration > 0.0f ? _elapsed / _duration : 1.0f;
    const Engine::Vec2 at = camera.WorldToScreen(GetNode().Position());
    Engine::TextStyle style;
    style.size = _look.size;
    style.color = _look.color;
    style.bold = true;
    style.wrap = false;
    style.richText = false;
    style.outlineWidth = 3.0f;
    // The box is centred on the projected point, lifted by the eased rise: halfway through, the
    // text has already covered 87.5% of _riseDistance.
    Engine::TextDraw where;
    where.box = {at.x - 200.0f, at.y + _riseDistance * OutCubic(t) - 50.0f, 400.0f, 100.0f};
    where.alpha = Alpha();
    context.DrawText(_look.text, style, where);
}

} // namespace Brimhold::VFX
