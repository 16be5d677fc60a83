/*
 * Turns the engine's pause and quit callbacks into calls of two stored functions: pausing and
 * quitting both run the background one, resuming runs the foreground one, and an empty function is
 * skipped.
 */
#include "Core/@System/NotificationLifecycle.hpp"

namespace Brimhold {

void NotificationLifecycle::Bind(std::function<void()> onBackground, std::function<void()> onForeground) {
    _onBackground = std::move(onBackground);
    _onForeground = std::move(onForeground);
}

void NotificationLifecycle::OnApplicationPause(bool paused) {
    const auto& callback = paused ? _onBackground : _onForeground;
    if (callback) callback();
}

void NotificationLifecycle::OnApplicationQuit() {
    if (_onBackground) _onBackground();
}

} // namespace Brimhold
