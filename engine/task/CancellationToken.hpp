#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

// Thrown into a coroutine that awaited something whose token was cancelled.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("operation cancelled") {}
};

// Shared state of a cancellation source and all its tokens.
struct CancellationState {
    bool cancelled = false;
    bool weaklyHeld = false; // a linked source's callbacks reach it through weak pointers
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};

// A view of a cancellation source. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : _state(std::move(state)) {}

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCancelled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const;

    // Calls the callback when cancelled (at once if already). Returns an id for Unregister, 0 if none.
    std::uint64_t Register(std::function<void()> callback) const;
    void Unregister(std::uint64_t id) const;

    static CancellationToken None() { return {}; }

private:
    std::shared_ptr<CancellationState> _state;
};

} // namespace Engine
