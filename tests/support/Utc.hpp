/*
 * Turns a UTC calendar date and time of day into the tick count that Engine::WallClock uses.
 */
#pragma once
#include "app/WallClock.hpp"
#include <chrono>
#include <cstdint>

namespace TestSupport {

constexpr std::int64_t TicksPerSecond = Engine::WallClock::TicksPerSecond;

// Wall-clock ticks of a UTC calendar instant.
inline std::int64_t UtcTicks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                             double second = 0.0) {
    using namespace std::chrono;
    const auto days = sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // For 1970-01-02 01:00 this is 1 * 86400 + 3600 = 90000 seconds.
    const std::int64_t seconds =
        static_cast<std::int64_t>(days.time_since_epoch().count()) * 86'400 + hour * 3'600 + minute * 60;
    // Only the `second` argument goes through double, and its cast drops any fraction of a tick.
    return Engine::WallClock::UnixEpochTicks + seconds * TicksPerSecond +
           static_cast<std::int64_t>(second * static_cast<double>(TicksPerSecond));
}

} // namespace TestSupport
