/*
 * Shows the hours and minutes left on two separate labels, set directly or by a countdown.
 * StartTimer cancels the running countdown before it launches the next, so the two do not write to
 * the same labels in turn. The coroutine wakes once a second of real time and measures against the
 * wall clock, but touches the labels only when the whole minute changes.
 */
#include "UIs/Module/LocalizedTimer.hpp"
#include "app/WallClock.hpp"
#include "core/Ref.hpp"
#include "task/Await.hpp"
#include "ui/Label.hpp"
#include <string>

namespace Brimhold::UI {

void LocalizedTimer::SetTimer(int hour, int minute) {
    if (_LBL_Hour) _LBL_Hour->SetText(std::to_string(hour));
    if (_LBL_Minute) _LBL_Minute->SetText(std::to_string(minute));
}

void LocalizedTimer::SetTimer(std::int64_t seconds) {
    // 5430 seconds give hour 1 and (5430 - 3600) / 60 = 30 minutes; seconds left over are dropped.
    const std::int64_t hour = seconds / 3600;
    SetTimer(static_cast<int>(hour), static_cast<int>((seconds - hour * 3600) / 60));
}

void LocalizedTimer::StartTimer(std::int64_t targetTicks) {
    Stop();
    _cts = Engine::CancellationSource();
    CountdownAsync(targetTicks, _cts.Token()).Forget();
}

void LocalizedTimer::Stop() { _cts.Cancel(); }

Engine::Task<void> LocalizedTimer::CountdownAsync(std::int64_t targetTicks, Engine::CancellationToken token) {
    constexpr std::int64_t kSecond = Engine::WallClock::TicksPerSecond;
    constexpr std::int64_t kMinute = 60 * kSecond;
    const Engine::Ref<LocalizedTimer> self(this);
    try {
        // No real minute index is negative past the check below, so -1 makes the first pass draw.
        std::int64_t lastMinute = -1;
        for (;;) {
            const std::int64_t remaining = targetTicks - Engine::WallClock::Current().UtcNowTicks();
            if (remaining < kSecond) {
                SetTimer(0, 0);
                co_return;
            }
            // With 3700 seconds left the index is 61, shown as 1 and 1. The next redraw comes when
            // it falls to 60, shown as 1 and 0.
            if (const std::int64_t minuteIndex = remaining / kMinute; minuteIndex != lastMinute) {
                lastMinute = minuteIndex;
                const std::int64_t seconds = remaining / kSecond;
                SetTimer(static_cast<int>(seconds / 3600), static_cast<int>((seconds % 3600) / 60));
            }
            co_await Engine::Delay(1.0, Engine::Clock::Real, token);
            // Destroyed before it was ever shown: OnDisable never ran to cancel this.
            if (!self) co_return;
        }
    } catch (const Engine::OperationCanceledException&) {
        // Stopped or disabled.
    }
}

} // namespace Brimhold::UI
