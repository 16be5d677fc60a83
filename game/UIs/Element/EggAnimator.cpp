/*
 * Plays the egg's opening at a chosen length by scaling the animator's speed and the delay of each
 * particle burst by the same ratio. Each burst waits in its own task, tied to the component's
 * disable token.
 */
#include "UIs/Element/EggAnimator.hpp"
#include "anim/Animator.hpp"
#include "core/Ref.hpp"
#include "render/ParticleEmitter.hpp"
#include "task/Await.hpp"
#include <algorithm>

namespace Brimhold::UI {

void EggAnimator::Play(float targetDuration) {
    // Written as a negation so that NaN is turned away along with zero and negative lengths.
    if (!(targetDuration > 0.0f)) return;
    if (_animator) _animator->SetSpeed(BaseDuration / targetDuration);
    const std::size_t count = std::min(_particles.size(), _baseDelays.size());
    for (std::size_t i = 0; i < count; ++i) {
        // For a target of 1.4 the speed is 0.5 and a base delay of 0.2 becomes 0.4, so bursts keep
        // their place in the animation.
        _startDelays[i] = (targetDuration / BaseDuration) * _baseDelays[i];
        if (_particles[i]) StartAfterAsync(_particles[i], _startDelays[i], DisableToken()).Forget();
    }
    if (_animator) _animator->Play(OpenState);
}

Engine::Task<void> EggAnimator::StartAfterAsync(Engine::ParticleEmitter* particles, float delay,
                                                Engine::CancellationToken token) {
    // The emitter may be destroyed during the wait, so it is looked up again afterwards.
    Engine::Ref<Engine::ParticleEmitter> ref(particles);
    try {
        co_await Engine::Delay(delay, Engine::Clock::Scaled, token);
        if (auto* p = ref.Get()) p->SetEmitting(true);
    } catch (const Engine::OperationCanceledException&) {
        // The egg went away before its burst.
    }
}

} // namespace Brimhold::UI
