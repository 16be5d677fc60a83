#pragma once
#include "UIs/Module/UIProgressBar.hpp"

namespace Engine {
class ShineEffect;
}

namespace Brimhold::UI {

// A progress bar that sweeps a shine across itself each time it completes; each frame the sweep
// closes Speed of its remaining way (at 60 frames a second, on game time).
class ShinyProgressBar : public UIProgressBar {
public:
    static constexpr float EndRate = 0.99f;

    void SetShiny(Engine::ShineEffect* shiny) { _shiny = shiny; }
    void SetSpeed(float speed) { _speed = speed; }
    // One frame of the sweep: the rate after `dt` seconds from `rate`.
    static float NextRate(float rate, float speed, float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShine();
    Engine::Task<void> ShineAsync(Engine::CancellationToken token);

    Engine::ShineEffect* _shiny = nullptr;
    float _speed = 0.1f;
    Engine::CancellationSource _shineCts;
    Engine::Event<>::Token _completeToken = 0;
};

} // namespace Brimhold::UI
