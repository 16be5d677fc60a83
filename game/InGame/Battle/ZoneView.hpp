#pragma once
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Engine {
class ParticleEmitter;
class SpriteRenderer;
} // namespace Engine

namespace Brimhold {

// A ground zone or a drop in the window: a decal on the ground that gathers during the fall delay,
// lands with a burst of particles and keeps a steady drizzle while the zone lasts. Pooled by the
// presenter; Play resets everything, so nothing of a previous use survives.
class ZoneView : public Engine::Component {
public:
    static constexpr float FadeOut = 0.25f;
    static constexpr float TelegraphAlpha = 0.3f;
    static constexpr float LandedAlpha = 0.7f;
    // Radius of the decal sprite at scale 1 (256 px at 100 px per unit).
    static constexpr float DecalRadius = 1.28f;
    static constexpr int GroundLayer = -10;
    static constexpr int ParticleLayer = 4;

    struct Look {
        Engine::Color color;
        float rate = 0.0f;     // drizzle particles per second while the zone lasts
        int burst = 16;        // particles at landing
        float fallFrom = 0.0f; // the drizzle falls from this height (rain, snow); 0: rises from the ground
        float shakeDuration = 0.0f;
        float shakeStrength = 0.0f;
        float spinDegPerSec = 0.0f;
        bool falls = false; // the skill's own picture falls onto the spot during the delay
    };
    static constexpr float FallHeight = 4.0f;
    // The look of a view template ("Prefabs/Projectile/<Name>"), by its last path part.
    static Look LookOf(std::string_view viewTemplate);
    // "Prefabs/Projectile/DropDuck" -> "Sprites/VFXs/Zone_DropDuck".
    static std::string DecalPath(std::string_view viewTemplate);
    // The picture of the projectile row whose view this is (empty when no row names it).
    static std::string FallingPicturePath(std::string_view viewTemplate);

    void Awake() override;
    // lasting: the zone's end is told by the battle world (ViewReleased), not by the duration.
    void Play(std::string_view viewTemplate, Engine::Vec2 at, float delay, float duration, float radius,
              bool lasting, std::uint32_t seed);
    void Move(Engine::Vec2 center);
    // Advances the view by a battle step; true once a placed view has run its course.
    bool Advance(float dt);
    // Back to the pool: no particle left, nothing drawn.
    void Stop();

    bool Landed() const { return _landed; }
    // True in the step the drop landed, for the camera's shake.
    bool JustLanded() const { return _justLanded; }
    const Look& GetLook() const { return _look; }
    float DecalAlpha() const;
    float DecalScale() const;
    Engine::SpriteRenderer& Decal() const { return *_decal; }
    Engine::SpriteRenderer& Falling() const { return *_falling; }
    Engine::ParticleEmitter& Particles() const { return *_particles; }

private:
    void Land();
    void Sprinkle(int count, float height);
    void PlaceFalling();

    Engine::SpriteRenderer* _decal = nullptr;
    Engine::SpriteRenderer* _falling = nullptr;
    Engine::ParticleEmitter* _particles = nullptr;
    std::mt19937 _rng{0x20e5};
    float _pending = 0.0f;
    Look _look{};
    float _delay = 0.0f, _duration = 0.0f, _radius = 1.0f, _elapsed = 0.0f, _spin = 0.0f;
    bool _lasting = false, _landed = false, _justLanded = false;
};

} // namespace Brimhold
