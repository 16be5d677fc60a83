#pragma once
#include <functional>
#include <utility>

namespace Engine {

// Owns one subscription and ends it when it goes out of scope (or on Reset), so a handler
// cannot outlive the object it captures. Move-only. Ending it after its event is gone is safe.
class [[nodiscard]] ScopedSubscription {
public:
    ScopedSubscription() = default;
    explicit ScopedSubscription(std::function<void()> end) : _end(std::move(end)) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept : _end(std::exchange(other._end, nullptr)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _end = std::exchange(other._end, nullptr);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    // Ends the subscription now; later calls do nothing.
    void Reset() {
        if (auto end = std::exchange(_end, nullptr)) end();
    }
    bool Active() const { return static_cast<bool>(_end); }

private:
    std::function<void()> _end;
};

} // namespace Engine
