#pragma once
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/TimeDTO.hpp"
#include "core/Event.hpp"
#include "core/Ref.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <cstdint>
#include <optional>

namespace Engine {
class Node;
}

namespace Brimhold {

// The game's clock in UTC ticks and the daily reset. The day changes at UTC midnight, whatever
// the device's time zone; it is checked at start-up (by the bootstrapper) and every second of
// real time while the frame loop runs.
class TimeSystem : public PersistentSystem<TimeDTO> {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // Real seconds between two checks of the watch loop.
    static constexpr double WatchPeriod = 1.0;

    TimeSystem() = default;
    ~TimeSystem() override;
    TimeSystem(const TimeSystem&) = delete;
    TimeSystem& operator=(const TimeSystem&) = delete;

    // Starts the watch loop (when a frame loop runs) and hooks quit (when a scene manager does).
    // It does not check the day itself.
    void Init() override;

    std::int64_t NowTicks() const;
    std::int64_t LastDailyTicks() const { return _data->LastDailyTicks; }
    // The next UTC midnight after now.
    std::int64_t NextDailyResetTicks() const;
    // True when lastTicks is earlier than now and falls on an earlier UTC date. A clock set back
    // is no day passed.
    bool IsDayPassed(std::int64_t lastTicks) const;
    // On a new UTC date: stores now, writes the record at once, then raises OnDayPassed.
    void CheckDailyReset();

    // Stores the quit time when it is later than the stored one on the same UTC date, writes the
    // record and stops the watch. A quit just after midnight so keeps the old date, and the next
    // launch still resets that day; a clock set back never overwrites a later stored time.
    void HandleQuit();

    // Raised once per UTC day change found.
    Engine::Event<> OnDayPassed;

    // The UTC calendar day number of a tick count (floor, so negative ticks stay ordered).
    static std::int64_t UtcDate(std::int64_t ticks);

protected:
    TimeDTO CreateDefault() override;

private:
    class QuitHook;

    Engine::Task<void> WatchLoopAsync(Engine::CancellationToken token);
    void HookQuit();
    void StopWatch();
    void WriteNow();

    std::optional<Engine::CancellationSource> _cts;
    Engine::Ref<Engine::Node> _quitHook;
};

} // namespace Brimhold
