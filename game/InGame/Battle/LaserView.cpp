/*
 * Draws a beam as a wide glow line under a thin core line, with sparks at its far end. Awake
 * creates the three children the other methods use unchecked. Play picks colours, resets the
 * sparks and places the beam through Set, which can then be called alone to move it. Advance emits
 * sparks while the beam is visible, and Stop deactivates the node until the next Play.
 */
#include "InGame/Battle/LaserView.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "render/LineRenderer.hpp"
#include "render/ParticleEmitter.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brimhold {

// Only the part after the last slash counts, and a name that matches neither case gets the last
// pair of colours.
LaserView::Look LaserView::LookOf(std::string_view viewTemplate) {
    const auto slash = viewTemplate.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? viewTemplate : viewTemplate.substr(slash + 1);
    if (name == "IronLaserView")
        return {Engine::Color::Rgb255(127, 190, 255, 150), Engine::Color::Rgb255(235, 245, 255)};
    if (name == "LineLaserView")
        return {Engine::Color::Rgb255(200, 120, 255, 150), Engine::Color::Rgb255(255, 236, 255)};
    // The hero's sauce beam.
    return {Engine::Color::Rgb255(255, 90, 31, 160), Engine::Color::Rgb255(255, 231, 163)};
}

void LaserView::Awake() {
    _glow = &GetNode().AddChild("Glow").AddComponent<Engine::LineRenderer>();
    _core = &GetNode().AddChild("Core").AddComponent<Engine::LineRenderer>();
    _glow->SetSortingLayer(Layer);
    _core->SetSortingLayer(Layer);
    _core->SetOrderInLayer(1);
    _sparks = &GetNode().AddChild("Sparks").AddComponent<Engine::ParticleEmitter>();
    _sparks->SetSortingLayer(Layer);
    _sparks->SetOrderInLayer(2);
    // Sparks come from the counted Emit calls in Advance, not from the emitter's own emission.
    _sparks->SetEmitting(false);
}

void LaserView::Play(std::string_view viewTemplate, Engine::Vec2 origin, float rotationDeg, float length,
                     float thickness, std::uint32_t seed) {
    const Look look = LookOf(viewTemplate);
    // The glow fades towards the far end; the core stays bright.
    _glow->SetColors(look.glow, {look.glow.r, look.glow.g, look.glow.b, look.glow.a * 0.6f});
    _core->SetColor(look.core);
    Engine::ParticleEmitter::Settings s;
    s.lifetime = 0.3f;
    s.lifetimeJitter = 0.1f;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
    s.startColor = look.core;
    s.endColor = {look.glow.r, look.glow.g, look.glow.b, 0.0f};
    s.startSize = 0.14f;
    s.endSize = 0.02f;
    s.maxParticles = 48;
    _sparks->SetSettings(s);
    _sparks->SetSeed(seed);
    _sparks->SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>("Sprites/VFXs/Mote"));
    // Sparks and the spark fraction of an earlier beam must not carry over into this one.
    _sparks->Clear();
    _pending = 0.0f;
    GetNode().SetActive(true);
    Set(origin, rotationDeg, length, thickness, true);
}

void LaserView::Set(Engine::Vec2 origin, float rotationDeg, float length, float thickness, bool visible) {
    // Rotation 0 with length 4 ends at origin + (0, 4), and rotation 90 at origin + (-4, 0).
    const float a = (rotationDeg + 90.0f) * std::numbers::pi_v<float> / 180.0f;
    _end = origin + Engine::Vec2{std::cos(a), std::sin(a)} * length;
    // A beam without length stays hidden even when the caller asks for it to be visible.
    _visible = visible && length > 0.0f;
    GetNode().SetPosition(origin);
    _glow->SetPoints({origin, _end});
    _core->SetPoints({origin, _end});
    // Thickness 0.5 gives a glow of 1.0 and a core of 0.3; thickness 0.05 falls to both minimums.
    _glow->SetWidth(std::max(MinGlowWidth, thickness * 2.0f));
    _core->SetWidth(std::max(MinCoreWidth, thickness * 0.6f));
    _glow->SetEnabled(_visible);
    _core->SetEnabled(_visible);
    _sparks->GetNode().SetPosition(_end);
}

void LaserView::Advance(float dt) {
    if (!_visible) return;
    // The fraction is kept between frames, since short steps yield less than one spark: at 0.02 s
    // each adds 0.6, so the first emits none and the second emits one and keeps 0.2.
    _pending += SparkRate * dt;
    const int n = static_cast<int>(_pending);
    _pending -= static_cast<float>(n);
    _sparks->Emit(n);
}

void LaserView::Stop() {
    _sparks->Clear();
    _visible = false;
    GetNode().SetActive(false);
}

} // namespace Brimhold
