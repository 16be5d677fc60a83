#pragma once
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include <cstdint>
#include <string_view>

namespace Engine {
class LineRenderer;
class ParticleEmitter;
} // namespace Engine

namespace Brimhold {

// A beam or a drain in the window: a coloured glow with a bright core from the origin along the
// beam, and sparks where it ends. Rotation follows the battle world's convention: the beam runs
// along the view's local y axis, so a rotation r points it at r + 90 degrees.
class LaserView : public Engine::Component {
public:
    static constexpr int Layer = 3;
    // Thin beams are still drawn wide enough to see.
    static constexpr float MinGlowWidth = 0.16f;
    static constexpr float MinCoreWidth = 0.05f;
    static constexpr float SparkRate = 30.0f;

    struct Look {
        Engine::Color glow;
        Engine::Color core;
    };
    static Look LookOf(std::string_view viewTemplate);

    void Awake() override;
    void Play(std::string_view viewTemplate, Engine::Vec2 origin, float rotationDeg, float length,
              float thickness, std::uint32_t seed);
    void Set(Engine::Vec2 origin, float rotationDeg, float length, float thickness, bool visible);
    void Advance(float dt);
    void Stop();

    Engine::Vec2 End() const { return _end; }
    bool Visible() const { return _visible; }
    Engine::LineRenderer& Glow() const { return *_glow; }
    Engine::LineRenderer& Core() const { return *_core; }

private:
    Engine::LineRenderer* _glow = nullptr;
    Engine::LineRenderer* _core = nullptr;
    Engine::ParticleEmitter* _sparks = nullptr;
    Engine::Vec2 _end{};
    bool _visible = false;
    float _pending = 0.0f;
};

} // namespace Brimhold
