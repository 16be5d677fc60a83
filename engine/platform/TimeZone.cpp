/*
 * Converts between UTC ticks, Unix seconds and local time, using either a fixed offset or the
 * system's zone rules. ToLocalTicks adds the offset that OffsetSeconds finds for that instant, and
 * FormatTicks prints a tick count without applying any zone.
 */
#include "platform/TimeZone.hpp"
#include "app/WallClock.hpp"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

namespace Engine {

namespace {
constexpr std::int64_t TicksPerSecond = WallClock::TicksPerSecond;
// Tick counts this far from the extremes cannot overflow when an offset of up to a day is added.
constexpr std::int64_t Margin = 2LL * 86'400 * TicksPerSecond;
} // namespace

// The offset depends on the instant, as daylight saving changes it. If the system cannot convert
// the time, 0 is returned, which means UTC.
int TimeZone::OffsetSeconds(std::int64_t utcTicks) const {
    if (_fixed) return *_fixed;
    const std::int64_t unixSeconds = (utcTicks - WallClock::UnixEpochTicks) / TicksPerSecond;
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// Values within two days of either limit come back unchanged, so the addition cannot overflow. An
// offset of 3600 seconds adds 3600 * TicksPerSecond.
std::int64_t TimeZone::ToLocalTicks(std::int64_t utcTicks) const {
    if (utcTicks < std::numeric_limits<std::int64_t>::min() + Margin ||
        utcTicks > std::numeric_limits<std::int64_t>::max() - Margin)
        return utcTicks;
    return utcTicks + static_cast<std::int64_t>(OffsetSeconds(utcTicks)) * TicksPerSecond;
}

std::string TimeZone::FormatTicks(std::int64_t ticks) {
    using namespace std::chrono;
    const std::int64_t unixSeconds = (ticks - WallClock::UnixEpochTicks) / TicksPerSecond;
    const sys_seconds instant{seconds{unixSeconds}};
    // floor rounds towards earlier days, so the time of day is never negative: one second before
    // 1970 gives 1969-12-31 and 23:59:59.
    const auto day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss time{instant - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

} // namespace Engine
