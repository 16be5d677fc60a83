/*
 * Keeps a list of particles that Simulate ages, moves and removes before adding new ones, and that
 * Draw turns into one quad for each particle of positive size. Speed, direction and lifetime are
 * fixed at emission, while gravity, colours and sizes are read from the settings at each use, so
 * changing those also affects particles already flying.
 */
#include "render/ParticleEmitter.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr int kMaxPerStep = 1000; // a huge rate or step must not stall a frame

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

float ParticleEmitter::Random(float min, float max) {
    // Written negated so that NaN also returns min; an empty or reversed range draws no random
    // number.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(_random);
}

void ParticleEmitter::Emit(int count) {
    count = std::clamp(count, 0, kMaxPerStep);
    const auto cap = static_cast<std::size_t>(std::max(0, _settings.maxParticles));
    const Vec2 origin = _settings.worldSpace ? GetNode().Position() : Vec2{};
    // Particles beyond the cap are dropped, not queued for later.
    for (int i = 0; i < count && _particles.size() < cap; ++i) {
        // A spread of 60 around direction 90 gives angles from 60 to 120 degrees.
        const float half = std::clamp(_settings.spread, 0.0f, 360.0f) * 0.5f;
        const float angle = (_settings.direction + Random(-half, half)) * kDegToRad;
        const float speed = Random(_settings.speedMin, _settings.speedMax);
        Particle p;
        p.position = origin;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        // The floor keeps a large jitter from giving a zero or negative lifetime, which Draw
        // divides by.
        p.lifetime =
            std::max(0.01f, _settings.lifetime + Random(-_settings.lifetimeJitter, _settings.lifetimeJitter));
        _particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead first frees their slots under the cap for this step's Emit.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting || !(_settings.rate > 0.0f)) return;
    // The fraction carries over: rate 10 with steps of 0.25 s adds 2.5, so 2 are emitted, then 3.
    _pending = std::min(_pending + _settings.rate * dt, static_cast<float>(kMaxPerStep));
    const int count = static_cast<int>(_pending);
    _pending -= static_cast<float>(count);
    Emit(count);
}

void ParticleEmitter::Draw(DrawContext& context, const Camera2D& camera) {
    // Local particles follow the node's position only; its rotation is not applied.
    const Vec2 base = _settings.worldSpace ? Vec2{} : GetNode().Position();
    const float ppu = camera.PixelsPerUnit();
    for (const auto& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = (_settings.startSize + (_settings.endSize - _settings.startSize) * t) * ppu;
        if (size <= 0.0f) continue;
        DrawQuad quad;
        quad.position = camera.WorldToScreen(base + p.position);
        quad.size = {size, size};
        quad.color = Lerp(_settings.startColor, _settings.endColor, t);
        context.DrawSprite(_sprite.get(), quad);
    }
}

} // namespace Engine
