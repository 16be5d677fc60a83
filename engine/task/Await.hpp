#pragma once
#include "task/Scheduler.hpp"
#include "task/Task.hpp"
#include <memory>
#include <vector>

namespace Engine {

// co_await Delay(seconds, clock, token): resumes on the frame loop once the time has passed;
// throws OperationCanceledException into the coroutine when the token fires first.
struct DelayAwaiter {
    double seconds = 0.0;
    Clock clock = Clock::Scaled;
    CancellationToken token;
    std::shared_ptr<Scheduler::Wait> wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        wait = Scheduler::Current().AddDelay(h, clock, seconds, token);
    }
    void await_resume() const {
        if (wait && wait->cancelled) throw OperationCanceledException();
    }
};

struct NextFrameAwaiter {
    CancellationToken token;
    std::shared_ptr<Scheduler::Wait> wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { wait = Scheduler::Current().AddNextFrame(h, token); }
    void await_resume() const {
        if (wait && wait->cancelled) throw OperationCanceledException();
    }
};

inline DelayAwaiter Delay(double seconds, Clock clock = Clock::Scaled, CancellationToken token = {}) {
    return DelayAwaiter{seconds, clock, std::move(token), nullptr};
}

inline NextFrameAwaiter NextFrame(CancellationToken token = {}) {
    return NextFrameAwaiter{std::move(token), nullptr};
}

// Completes when every task has; fails with the first error met in list order.
Task<void> WhenAll(std::vector<Task<void>> tasks);

} // namespace Engine
