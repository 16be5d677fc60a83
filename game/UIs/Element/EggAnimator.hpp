#pragma once
#include "scene/Component.hpp"
#include "task/Task.hpp"
#include <array>
#include <vector>

namespace Engine {
class Animator;
class ParticleEmitter;
} // namespace Engine

namespace Brimhold::UI {

// The forge egg's opening, stretched to any length: the 0.7 s animation runs at 0.7 / target
// speed and each of its particle bursts starts later in proportion.
class EggAnimator : public Engine::Component {
public:
    static constexpr const char* OpenState = "Forge_Egg_Open";
    static constexpr float BaseDuration = 0.7f;
    static constexpr float Delay0 = 0.1f, Delay1 = 0.2f, Delay2 = 0.4f, Delay3 = 0.3f, Delay4 = 1.0f,
                           Delay5 = 1.0f;
    static constexpr std::array<float, 6> _baseDelays{Delay0, Delay1, Delay2, Delay3, Delay4, Delay5};

    void Play(float targetDuration);

    void SetParts(Engine::Animator* animator, std::vector<Engine::ParticleEmitter*> particles) {
        _animator = animator;
        _particles = std::move(particles);
        _startDelays.assign(_particles.size(), 0.0f);
    }
    // The start delay given to particle system i by the last Play.
    float StartDelay(std::size_t i) const { return i < _startDelays.size() ? _startDelays[i] : 0.0f; }

private:
    Engine::Task<void> StartAfterAsync(Engine::ParticleEmitter* particles, float delay,
                                       Engine::CancellationToken token);

    Engine::Animator* _animator = nullptr;
    std::vector<Engine::ParticleEmitter*> _particles;
    std::vector<float> _startDelays;
};

} // namespace Brimhold::UI
