#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

/// The device's time zone, for times the player reads on a clock (reminders). The system zone
/// follows the machine's settings, daylight saving included; tests use a fixed offset.
class TimeZone {
public:
    static TimeZone System() { return TimeZone(std::nullopt); }
    static TimeZone FixedOffset(int secondsEastOfUtc) { return TimeZone(secondsEastOfUtc); }

    /// Seconds east of UTC at the instant `utcTicks` (100-ns ticks since 0001-01-01 UTC).
    int OffsetSeconds(std::int64_t utcTicks) const;
    /// The same instant as local ticks (the count a local wall clock would show).
    std::int64_t ToLocalTicks(std::int64_t utcTicks) const;

    /// "yyyy-MM-ddTHH:mm:ss" of a tick count (no zone suffix: local times are written as read).
    static std::string FormatTicks(std::int64_t ticks);

private:
    explicit TimeZone(std::optional<int> fixed) : _fixed(fixed) {}
    std::optional<int> _fixed;
};

} // namespace Engine
