#pragma once
#include "core/Ref.hpp"
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "task/Task.hpp"
#include <vector>

namespace Brimhold {

// Makes the splash's stars appear one by one: each is hidden, then shown after
// startDelay + a random share of randomDelay seconds of game time.
class SplashRandomStarAppear : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Node>> stars;
    float startDelay = 2.0f;
    float randomDelay = 2.0f;

protected:
    void OnEnable() override;

private:
    static Engine::Task<void> ShowLaterAsync(Engine::Ref<Engine::Node> star, float delay,
                                             Engine::CancellationToken token);
};

} // namespace Brimhold
