#pragma once
#include <string_view>
#include <utility>

namespace Engine {

// Logs the exception being handled with the context; false unless it was a cancellation.
bool ReportCaughtException(std::string_view context);

// Runs a callback at an engine boundary: an escaping exception is logged with its message and the
// given context, never terminating the game. Returns false when the callback threw. A template, so
// the per-component calls of every frame wrap no std::function.
template <class Callback>
bool SafeCall(std::string_view context, Callback&& callback) {
    try {
        std::forward<Callback>(callback)();
        return true;
    } catch (...) {
        return ReportCaughtException(context);
    }
}

} // namespace Engine
