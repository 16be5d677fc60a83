/*
 * Runs a shine across the bar whenever OnComplete fires. The subscription lives from enable to
 * disable, and each completion cancels the sweep in progress and starts one from rate 0.
 * ShineAsync then moves the rate once a frame through NextRate.
 */
#include "UIs/Module/ShinyProgressBar.hpp"
#include "app/Time.hpp"
#include "core/Ref.hpp"
#include "task/Await.hpp"
#include "ui/ShineEffect.hpp"
#include <algorithm>
#include <cmath>

namespace Brimhold::UI {

void ShinyProgressBar::OnEnable() {
    UIProgressBar::OnEnable();
    _completeToken = OnComplete.Subscribe([this] { StartShine(); });
}

void ShinyProgressBar::OnDisable() {
    UIProgressBar::OnDisable();
    _shineCts.Cancel();
    OnComplete.Unsubscribe(_completeToken);
    _completeToken = 0;
}

float ShinyProgressBar::NextRate(float rate, float speed, float dt) {
    // Raising to dt * 60 makes the sweep independent of frame rate. With speed 0.1, a frame of
    // 1/60 s closes 0.1 of the way and one of 1/30 s closes 1 - 0.9 * 0.9 = 0.19, the same as two
    // short ones.
    const float step = std::clamp(1.0f - std::pow(1.0f - speed, dt * 60.0f), 0.0f, 1.0f);
    return rate + step * (1.0f - rate);
}

void ShinyProgressBar::StartShine() {
    _shineCts.Cancel();
    _shineCts = Engine::CancellationSource();
    ShineAsync(_shineCts.Token()).Forget();
}

Engine::Task<void> ShinyProgressBar::ShineAsync(Engine::CancellationToken token) {
    if (!_shiny) co_return;
    const Engine::Ref<ShinyProgressBar> self(this);
    try {
        _shiny->SetTransitionRate(0.0f);
        // Each step closes only a part of the gap, so the loop stops at EndRate and the line after
        // it sets the full 1.
        while (_shiny->TransitionRate() < EndRate) {
            co_await Engine::NextFrame(token);
            // Destroyed before it was ever shown: OnDisable never ran to cancel this.
            if (!self) co_return;
            _shiny->SetTransitionRate(NextRate(_shiny->TransitionRate(), _speed, Engine::Time::DeltaTime()));
        }
        _shiny->SetTransitionRate(1.0f);
    } catch (const Engine::OperationCanceledException&) {
        // A newer sweep took over, or the bar was disabled.
    }
}

} // namespace Brimhold::UI
