/*
 * Routes the static time accessors to the current clocks, or to an idle set kept here while there
 * is none, and ignores settings that are out of range.
 */
#include "app/Time.hpp"
#include <cmath>

namespace Engine {

namespace {
Clocks g_idle;
Clocks* g_current = nullptr;
} // namespace

const Clocks& Time::Get() { return Mutable(); }

Clocks& Time::Mutable() { return g_current ? *g_current : g_idle; }

void Time::SetCurrent(Clocks* clocks) { g_current = clocks; }

void Time::SetTimeScale(float scale) {
    // Zero is allowed and stops scaled time, fixed steps included.
    if (!std::isfinite(scale) || scale < 0.0f) return;
    Mutable().timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step <= 0.0f) return;
    Mutable().fixedDeltaTime = step;
}

} // namespace Engine
