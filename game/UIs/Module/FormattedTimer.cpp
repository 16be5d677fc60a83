/*
 * Writes a remaining time into one label, either once through SetTimer or as a running countdown.
 * StartTimer cancels the previous countdown and launches a coroutine under a new cancellation
 * source. On each pass the coroutine takes the time left from the wall clock again, so late
 * wake-ups do not add up to a drift. It ends at zero, on Stop or on disable.
 */
#include "UIs/Module/FormattedTimer.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Module/Localizer.hpp"
#include "app/WallClock.hpp"
#include "core/Ref.hpp"
#include "task/Await.hpp"
#include "ui/Label.hpp"

namespace Brimhold::UI {

std::string FormattedTimer::Format(std::int64_t totalSeconds) const {
    if (totalSeconds < 0) totalSeconds = 0;
    const auto& texts = SystemRegistry::Get<LocalizationSystem>();
    if (totalSeconds >= HourThresholdSeconds) {
        // 3725 seconds give h = 1 and m = 125 / 60 = 2; the last 5 seconds are dropped.
        const std::int64_t h = totalSeconds / 3600, m = (totalSeconds - h * 3600) / 60;
        return Localizer::Format(texts.GetText(_hourMinuteLKey), {std::to_string(h), std::to_string(m)});
    }
    return Localizer::Format(texts.GetText(_minuteSecondLKey),
                             {std::to_string(totalSeconds / 60), std::to_string(totalSeconds % 60)});
}

void FormattedTimer::SetTimer(std::int64_t totalSeconds) {
    if (_text) _text->SetText(Format(totalSeconds));
}

void FormattedTimer::StartTimer(std::int64_t targetTicks) {
    Stop();
    _cts = Engine::CancellationSource();
    CountdownAsync(targetTicks, _cts.Token()).Forget();
}

void FormattedTimer::Stop() { _cts.Cancel(); }

Engine::Task<void> FormattedTimer::CountdownAsync(std::int64_t targetTicks, Engine::CancellationToken token) {
    const Engine::Ref<FormattedTimer> self(this);
    try {
        for (;;) {
            const std::int64_t remaining = targetTicks - Engine::WallClock::Current().UtcNowTicks();
            SetTimer(remaining / Engine::WallClock::TicksPerSecond);
            // Less than a second left was just drawn as 0 seconds, so the final text is in place
            // before the loop ends. A target already past also ends here, since Format raises
            // negative seconds to 0.
            if (remaining < Engine::WallClock::TicksPerSecond) co_return;
            co_await Engine::Delay(1.0, Engine::Clock::Real, token);
            // Destroyed before it was ever shown: OnDisable never ran to cancel this.
            if (!self) co_return;
        }
    } catch (const Engine::OperationCanceledException&) {
        // Stopped or disabled.
    }
}

} // namespace Brimhold::UI
