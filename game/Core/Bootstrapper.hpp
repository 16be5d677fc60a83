#pragma once
#include "task/Task.hpp"

namespace Brimhold {

class AnalyticsSystem;

// The start-up sequence, run once by the splash screen.
class Bootstrapper {
public:
    // Obtains the start-up systems in order, applies the frame settings and waits for the
    // outside SDKs to start. Fails with the first error met on the way.
    Engine::Task<void> InitAsync();

private:
    Engine::Task<void> InitializeSocialAsync();
    void CheckContent();
    // Returns the analytics system for the start-up step that follows.
    AnalyticsSystem& ObtainSystems();
};

} // namespace Brimhold
