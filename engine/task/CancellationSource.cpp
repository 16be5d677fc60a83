/*
 * Owns the flag and callback list that tokens share, fires them once, and links sources by
 * registering a cancel callback on two parent tokens.
 */
#include "task/CancellationSource.hpp"

namespace Engine {

CancellationSource::CancellationSource() : _state(std::make_shared<CancellationState>()) {}

void CancellationSource::Cancel() {
    if (_state->cancelled) return;
    _state->cancelled = true;
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& entry : callbacks) entry.second();
}

void CancellationSource::Renew() {
    if (!_state->cancelled) return;
    // The use count ignores weak pointers, so a linked state is replaced instead: a parent's old
    // callback could otherwise cancel the new lifetime.
    if (_state.use_count() == 1 && !_state->weaklyHeld) {
        _state->cancelled = false;
        _state->callbacks.clear();
        return;
    }
    _state = std::make_shared<CancellationState>();
}

CancellationSource CancellationSource::CreateLinked(const CancellationToken& a, const CancellationToken& b) {
    CancellationSource linked;
    linked._state->weaklyHeld = true;
    // Held weakly so that long-lived parent tokens don't keep the linked state alive.
    std::weak_ptr<CancellationState> weak = linked._state;
    auto cancel = [weak] {
        if (auto state = weak.lock()) {
            CancellationSource view;
            view._state = state;
            view.Cancel();
        }
    };
    a.Register(cancel);
    b.Register(cancel);
    return linked;
}

} // namespace Engine
