#pragma once
#include "app/Clocks.hpp"

namespace Engine {

// Read access to the running frame loop's clocks, and the time scale (the game speed).
class Time {
public:
    static const Clocks& Get();
    static float DeltaTime() { return Get().deltaTime; }
    static float UnscaledDeltaTime() { return Get().unscaledDeltaTime; }
    static double RealtimeSinceStartup() { return Get().realtimeSinceStartup; }
    static std::int64_t FrameCount() { return Get().frameCount; }
    static float TimeScale() { return Get().timeScale; }
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() { return Get().fixedDeltaTime; }
    static void SetFixedDeltaTime(float step);

    // The clocks these accessors read; set by the application (or a test).
    static void SetCurrent(Clocks* clocks);

private:
    static Clocks& Mutable();
};

} // namespace Engine
