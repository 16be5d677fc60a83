/*
 * Computes UTC time as a base, either the live system clock or a frozen instant, plus an offset
 * that Shift accumulates. Callers reach the clock through a global pointer that falls back to a
 * static default.
 */
#include "app/WallClock.hpp"
#include <chrono>
#include <cmath>

namespace Engine {

namespace {
WallClock g_defaultClock;
WallClock* g_current = nullptr;
} // namespace

WallClock::WallClock() = default;

WallClock& WallClock::Current() { return g_current ? *g_current : g_defaultClock; }

// The clock is not owned and must outlive its use here; null brings the default back.
void WallClock::SetCurrent(WallClock* clock) { g_current = clock; }

std::int64_t WallClock::SystemTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return UnixEpochTicks + sinceEpoch / 100;
}

std::int64_t WallClock::UtcNowTicks() const {
    return (_frozen ? _frozenTicks : SystemTicks()) + _offsetTicks;
}

void WallClock::Shift(double seconds) {
    if (!std::isfinite(seconds)) return;
    _offsetTicks += static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond));
}

void WallClock::Freeze(std::int64_t ticks) {
    _frozen = true;
    _frozenTicks = ticks;
    // Earlier shifts are dropped, so the clock reads exactly `ticks` until the next Shift.
    _offsetTicks = 0;
}

} // namespace Engine
