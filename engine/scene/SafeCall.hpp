#pragma once
#include <functional>
#include <string_view>

namespace Engine {

// Runs a callback at an engine boundary: an escaping exception is logged with its message and the
// given context, never terminating the game. Returns false when the callback threw.
bool SafeCall(std::string_view context, const std::function<void()>& callback);

} // namespace Engine
