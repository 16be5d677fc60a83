#pragma once
#include <cstdint>

namespace Engine {

enum class Clock { Scaled, Unscaled, Real };

// The frame loop's clocks. Scaled time follows the time scale; unscaled and real time do not.
// Headless, real time is virtual and advances with each frame's unscaled step.
struct Clocks {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;         // scaled step of this frame
    float unscaledDeltaTime = 0.0f; // unscaled step of this frame
    double time = 0.0;              // scaled seconds since start
    double unscaledTime = 0.0;      // unscaled seconds since start
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;

    double Now(Clock clock) const {
        switch (clock) {
        case Clock::Scaled: return time;
        case Clock::Unscaled: return unscaledTime;
        case Clock::Real: return realtimeSinceStartup;
        }
        return time;
    }

    // Advances every clock by one frame of the given unscaled length.
    void Advance(float unscaledStep, double realNow) {
        unscaledDeltaTime = unscaledStep;
        deltaTime = unscaledStep * timeScale;
        unscaledTime += unscaledStep;
        time += deltaTime;
        realtimeSinceStartup = realNow;
        ++frameCount;
    }
};

} // namespace Engine
