/*
 * Plays a ground zone or drop from one clock, the time since Play. Until the delay has passed the
 * decal is a faint, shrinking mark; then Land fires a particle burst, and the decal stays until
 * its time runs out and it fades. Play must come after Awake, because it uses the renderers and
 * emitter that Awake sets up. Advance then moves the clock and derives alpha, scale, rotation and
 * the falling picture from it. A fixed table, searched by the last part of the template path,
 * supplies colours, rates and spin.
 */
#include "InGame/Battle/ZoneView.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ProjectileTable.hpp"
#include "render/ParticleEmitter.hpp"
#include "render/Sprite.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace Brimhold {

namespace {
// The result points into the caller's text and is valid only as long as that text is.
std::string_view NameOf(std::string_view viewTemplate) {
    const auto slash = viewTemplate.find_last_of('/');
    return slash == std::string_view::npos ? viewTemplate : viewTemplate.substr(slash + 1);
}

// The rows below fill Look by position, so reordering its fields could change them without a
// compile error.
struct NamedLook {
    std::string_view name;
    ZoneView::Look look;
};

// The drops shake the camera as they land (a light duck, a heavy refrigerator).
const std::array<NamedLook, 10> Looks = {{
    {"DropDuck", {Engine::Color::Rgb255(255, 214, 74), 0.0f, 22, 0.0f, 0.3f, 0.3f, 0.0f, true}},
    {"DropRefrigerator", {Engine::Color::Rgb255(200, 232, 255), 0.0f, 28, 0.0f, 0.4f, 0.5f, 0.0f, true}},
    {"TomatoRain", {Engine::Color::Rgb255(226, 52, 46), 14.0f, 10, 2.5f, 0.0f, 0.0f, 0.0f}},
    {"Durian", {Engine::Color::Rgb255(176, 206, 58), 0.0f, 24, 0.0f, 0.0f, 0.0f, 0.0f, true}},
    {"Watermelon", {Engine::Color::Rgb255(84, 190, 82), 6.0f, 18, 0.0f, 0.0f, 0.0f, 0.0f, true}},
    {"DirtyPot", {Engine::Color::Rgb255(139, 224, 78), 10.0f, 12, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"MincingBlade", {Engine::Color::Rgb255(220, 227, 236), 16.0f, 14, 0.0f, 0.0f, 0.0f, 240.0f}},
    {"Naruto", {Engine::Color::Rgb255(255, 160, 200), 8.0f, 8, 0.0f, 0.0f, 0.0f, -180.0f}},
    {"BlenderFoam", {Engine::Color::Rgb255(190, 236, 255), 12.0f, 12, 0.0f, 0.0f, 0.0f, 90.0f}},
    {"Snow", {Engine::Color::Rgb255(127, 216, 255), 12.0f, 10, 2.0f, 0.0f, 0.0f, 0.0f}},
}};
} // namespace

ZoneView::Look ZoneView::LookOf(std::string_view viewTemplate) {
    const std::string_view name = NameOf(viewTemplate);
    for (const auto& l : Looks)
        if (l.name == name) return l.look;
    // A template not in the table still gets a plain look: a slow drizzle, a small burst, no shake
    // and no spin.
    return {Engine::Color::Rgb255(242, 185, 59), 6.0f, 12, 0.0f, 0.0f, 0.0f, 0.0f};
}

std::string ZoneView::DecalPath(std::string_view viewTemplate) {
    return "Sprites/VFXs/Zone_" + std::string(NameOf(viewTemplate));
}

std::string ZoneView::FallingPicturePath(std::string_view viewTemplate) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ProjectileTable>();
    if (!table) return {};
    // Compares the whole template path, unlike LookOf, and the first matching row wins.
    for (const auto& row : table->DataList())
        if (row && row->ProjectilePrefab() == viewTemplate) return row->SpriteImage();
    return {};
}

void ZoneView::Awake() {
    _decal = GetNode().GetComponent<Engine::SpriteRenderer>();
    if (!_decal) _decal = &GetNode().AddComponent<Engine::SpriteRenderer>();
    _decal->SetSortingLayer(GroundLayer);
    Engine::Node& motes = GetNode().AddChild("Particles");
    _particles = &motes.AddComponent<Engine::ParticleEmitter>();
    _particles->SetSortingLayer(ParticleLayer);
    // Particles are emitted by hand from Sprinkle, which picks a place for each.
    _particles->SetEmitting(false);
    _falling = &GetNode().AddChild("Falling").AddComponent<Engine::SpriteRenderer>();
    _falling->SetSortingLayer(ParticleLayer);
}

void ZoneView::Play(std::string_view viewTemplate, Engine::Vec2 at, float delay, float duration, float radius,
                    bool lasting, std::uint32_t seed) {
    _look = LookOf(viewTemplate);
    _delay = std::max(0.0f, delay);
    _duration = std::max(0.0f, duration);
    // The radius ends up in the decal scale, which PlaceFalling divides by, so it must stay above
    // zero.
    _radius = radius > 0.0f ? radius : 1.0f;
    _lasting = lasting;
    _elapsed = 0.0f;
    _spin = 0.0f;
    _pending = 0.0f;
    _landed = _justLanded = false;
    _rng.seed(seed);
    _decal->SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(DecalPath(viewTemplate)));
    Engine::ParticleEmitter::Settings s;
    s.lifetime = 0.6f;
    s.lifetimeJitter = 0.2f;
    s.speedMin = 0.6f * _radius;
    s.speedMax = 1.8f * _radius;
    s.startColor = _look.color;
    s.endColor = {_look.color.r, _look.color.g, _look.color.b, 0.0f};
    s.startSize = 0.22f;
    s.endSize = 0.04f;
    s.maxParticles = 96;
    if (_look.fallFrom > 0.0f) { // rain and snow fall straight down
        s.direction = -90.0f;
        s.spread = 10.0f;
        // Height over lifetime lets a mote cover the whole fall just as it dies: 2.5 / 0.6 is
        // about 4.17 units per second. Lifetime jitter would break that match.
        s.speedMin = s.speedMax = _look.fallFrom / s.lifetime;
        s.lifetimeJitter = 0.0f;
    }
    _particles->SetSettings(s);
    // Keeps the emitter from starting on the same seed value as _rng.
    _particles->SetSeed(seed ^ 0x9e3779b9u);
    _particles->Clear();
    _particles->SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>("Sprites/VFXs/Mote"));
    const std::string falling = _look.falls ? FallingPicturePath(viewTemplate) : std::string();
    _falling->SetSprite(
        falling.empty() ? nullptr : SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(falling));
    GetNode().SetPosition(at);
    GetNode().SetLocalRotation(0.0f);
    GetNode().SetActive(true);
    // Shows the first frame at once; with no delay the view already lands here.
    Advance(0.0f);
}

void ZoneView::Move(Engine::Vec2 center) { GetNode().SetPosition(center); }

float ZoneView::DecalAlpha() const {
    // Rises from half to full telegraph alpha over the delay: 0.15 at the start, 0.225 halfway,
    // 0.3 at landing. The test on _delay avoids a division by zero.
    if (!_landed) return _delay > 0.0f ? TelegraphAlpha * (0.5f + 0.5f * _elapsed / _delay) : TelegraphAlpha;
    if (_lasting) return LandedAlpha;
    // Stays above FadeOut until the duration is over, so the clamp holds full alpha; with 0.125 s
    // left the alpha is 0.35.
    const float left = _delay + _duration + FadeOut - _elapsed;
    return LandedAlpha * std::clamp(left / FadeOut, 0.0f, 1.0f);
}

float ZoneView::DecalScale() const {
    const float full = _radius / DecalRadius;
    // The mark closes in on the spot while the drop falls, then stands at the zone's size.
    if (!_landed && _delay > 0.0f) return full * (1.6f - 0.6f * _elapsed / _delay);
    return full;
}

void ZoneView::Sprinkle(int count, float height) {
    Engine::Node& emitter = _particles->GetNode();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        // The square root spreads points evenly over the disc; a plain random radius would crowd
        // the centre.
        const float r = std::sqrt(unit(_rng)) * _radius * 0.8f;
        const float a = unit(_rng) * 2.0f * std::numbers::pi_v<float>;
        // The emitter itself is moved before each single Emit, with y squashed to 0.6 so the
        // scatter forms a flat ellipse.
        emitter.SetPosition(GetNode().Position() +
                            Engine::Vec2{std::cos(a) * r, std::sin(a) * r * 0.6f + height});
        _particles->Emit(1);
    }
    emitter.SetLocalPosition({});
}

void ZoneView::Land() {
    _landed = _justLanded = true;
    // The landing bursts outwards from the ground, whatever the drizzle does.
    Engine::ParticleEmitter::Settings s = _particles->GetSettings();
    // Kept so that the drizzle gets its own direction and speed back after the burst.
    const auto keep = s;
    s.direction = 90.0f;
    s.spread = 360.0f;
    s.speedMin = 0.6f * _radius;
    s.speedMax = 1.8f * _radius;
    s.lifetimeJitter = 0.2f;
    _particles->SetSettings(s);
    Sprinkle(_look.burst, 0.0f);
    _particles->SetSettings(keep);
}

bool ZoneView::Advance(float dt) {
    _justLanded = false;
    _elapsed += dt;
    if (!_landed && _elapsed >= _delay) Land();
    // The drizzle stops when the duration ends, while the decal goes on fading.
    const bool running = _landed && (_lasting || _elapsed < _delay + _duration);
    if (running && _look.rate > 0.0f) {
        // Carries the fraction over between steps: at 10 per second and 0.05 s steps, one particle
        // comes out every second step instead of none.
        _pending += _look.rate * dt;
        const int n = static_cast<int>(_pending);
        _pending -= static_cast<float>(n);
        Sprinkle(n, _look.fallFrom);
    }
    _spin += _look.spinDegPerSec * dt;
    GetNode().SetLocalRotation(_landed ? _spin : 0.0f);
    const float scale = DecalScale();
    GetNode().SetLocalScale({scale, scale});
    _decal->SetColor({1.0f, 1.0f, 1.0f, DecalAlpha()});
    // Must follow the scale change above, since it cancels the scale the parent has now.
    PlaceFalling();
    // A lasting zone never reports its end here; Stop has to be called for it.
    return !_lasting && _elapsed >= _delay + _duration + FadeOut;
}

// Falls with gravity's ease-in from above onto the spot, upright and at its own size.
void ZoneView::PlaceFalling() {
    const bool falling = !_landed && _delay > 0.0f && _falling->GetSprite();
    _falling->SetEnabled(falling);
    if (!falling) return;
    const float t = std::clamp(_elapsed / _delay, 0.0f, 1.0f);
    Engine::Node& node = _falling->GetNode();
    // Halfway through the delay t * t is 0.25, so the picture is still 3 of its 4 units up.
    node.SetPosition(GetNode().Position() + Engine::Vec2{0.0f, FallHeight * (1.0f - t * t)});
    node.SetLocalRotation(0.0f);
    // The picture is a child of the shrinking decal node, so the inverse scale keeps its size
    // constant.
    const float undo = 1.0f / DecalScale();
    node.SetLocalScale({undo, undo});
}

void ZoneView::Stop() {
    _particles->Clear();
    GetNode().SetActive(false);
}

} // namespace Brimhold
