/*
 * Stores callbacks in the state shared with the source and removes them by id.
 */
#include "task/CancellationToken.hpp"
#include <algorithm>

namespace Engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

std::uint64_t CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return 0;
    if (_state->cancelled) {
        // Already cancelled, so the callback runs inside this call and nothing is stored to
        // unregister.
        callback();
        return 0;
    }
    // Ids start at 1, which leaves 0 free to mean that there is no registration.
    const std::uint64_t id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(std::uint64_t id) const {
    if (!_state || id == 0) return;
    auto& list = _state->callbacks;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
        list.end());
}

} // namespace Engine
