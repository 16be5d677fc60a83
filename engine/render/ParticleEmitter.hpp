#pragma once
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace Engine {

class Sprite;

// Simple CPU particles: a steady rate while emitting, bursts on demand, each particle flying
// straight (plus gravity) while its colour and size blend from start to end over its life.
// It has its own random generator, so effects never disturb the game's shared one.
class ParticleEmitter : public Renderer2D {
public:
    struct Settings {
        float rate = 10.0f;          // particles per second while emitting
        float lifetime = 1.0f;       // seconds
        float lifetimeJitter = 0.0f; // +- seconds
        float speedMin = 1.0f;       // world units per second
        float speedMax = 2.0f;
        float direction = 90.0f; // degrees; 90 is up
        float spread = 360.0f;   // width of the cone, degrees
        Vec2 gravity{};          // world units per second squared
        Color startColor{};
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        float startSize = 0.2f; // world units
        float endSize = 0.0f;
        int maxParticles = 256;
        bool worldSpace = true; // particles stay behind when the emitter moves
    };

    struct Particle {
        Vec2 position{};
        Vec2 velocity{};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    Settings& GetSettings() { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // Without a sprite the particles are plain squares.
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    void Emit(int count);
    void Clear() { _particles.clear(); }
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

    const std::vector<Particle>& Particles() const { return _particles; }
    // Advances the particles; Update calls it with the frame's scaled step.
    void Simulate(float dt);

    void Draw(DrawContext& context, const Camera2D& camera) override;

protected:
    void Update(float dt) override { Simulate(dt); }

private:
    float Random(float min, float max);

    Settings _settings;
    std::shared_ptr<Sprite> _sprite;
    std::vector<Particle> _particles;
    bool _emitting = true;
    float _pending = 0.0f;
    std::mt19937 _random{0x5EEDu};
};

} // namespace Engine
