#pragma once

namespace Brimhold {

// The frame settings applied once at start-up.
class FrameRateInitializer {
public:
    static constexpr int TargetFps = 60;
    static constexpr float PhysicsTimestep = 0.016666668f;

    // Vertical sync off, 60 frames per second, a 1/60 s physics step.
    static void Initialize();
};

} // namespace Brimhold
