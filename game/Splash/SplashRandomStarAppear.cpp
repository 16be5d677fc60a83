/*
 * Hides the stars when the component is enabled and starts a separate timed task for each one that
 * still has a node, so their order is random.
 */
#include "Splash/SplashRandomStarAppear.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "task/Await.hpp"

namespace Brimhold {

void SplashRandomStarAppear::OnEnable() {
    for (auto& star : stars) {
        Engine::Node* node = star.Get();
        if (!node) continue;
        node->SetActive(false);
        // With the default values the delay lies between 2 and 4 seconds.
        const float delay = startDelay + RandomUtil::GetValue(0.0f, randomDelay);
        ShowLaterAsync(star, delay, DisableToken()).Forget();
    }
}

Engine::Task<void> SplashRandomStarAppear::ShowLaterAsync(Engine::Ref<Engine::Node> star, float delay,
                                                          Engine::CancellationToken token) {
    co_await Engine::Delay(delay, Engine::Clock::Scaled, token);
    // The reference is resolved again because the node may be gone after the wait.
    if (Engine::Node* node = star.Get()) node->SetActive(true);
}

} // namespace Brimhold
