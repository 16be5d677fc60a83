#pragma once
#include "UIs/UIBase.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <cstdint>
#include <string>

namespace Engine {
class Label;
}

namespace Brimhold::UI {

// A remaining time as text: hours and minutes from an hour up, else minutes and seconds.
class FormattedTimer : public UIBase {
public:
    static constexpr std::int64_t HourThresholdSeconds = 3600;

    void SetTimer(std::int64_t totalSeconds);
    // Counts down to a UTC time in ticks, redrawing once a second of real time.
    void StartTimer(std::int64_t targetTicks);
    void Stop();

    // The text SetTimer shows, in the current language.
    std::string Format(std::int64_t totalSeconds) const;

    void SetLabel(Engine::Label* text) { _text = text; }
    void SetKeys(std::string hourMinute, std::string minuteSecond) {
        _hourMinuteLKey = std::move(hourMinute);
        _minuteSecondLKey = std::move(minuteSecond);
    }

protected:
    void OnDisable() override { Stop(); }

private:
    Engine::Task<void> CountdownAsync(std::int64_t targetTicks, Engine::CancellationToken token);

    Engine::Label* _text = nullptr;
    std::string _hourMinuteLKey = "lkey_time_left_hour_time";
    std::string _minuteSecondLKey = "lkey_time_left_min_sec";
    Engine::CancellationSource _cts;
};

} // namespace Brimhold::UI
