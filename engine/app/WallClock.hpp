#pragma once
#include <cstdint>

namespace Engine {

// The UTC wall clock as 100-ns ticks since 0001-01-01. One injectable source: the headless
// `clock` command and tests move it with Shift or Set, leaving the frame clocks alone.
class WallClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks at 1970-01-01T00:00:00Z.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    WallClock();

    static WallClock& Current();
    static void SetCurrent(WallClock* clock);

    std::int64_t UtcNowTicks() const;
    // Moves the clock by whole or fractional seconds, forward or back.
    void Shift(double seconds);
    // Freezes the clock at a fixed instant (tests); Shift still moves it.
    void Freeze(std::int64_t ticks);
    bool IsFrozen() const { return _frozen; }

private:
    static std::int64_t SystemTicks();

    std::int64_t _offsetTicks = 0;
    bool _frozen = false;
    std::int64_t _frozenTicks = 0;
};

} // namespace Engine
