#pragma once
#include "task/TaskState.hpp"
#include <coroutine>
#include <memory>
#include <utility>

namespace Engine {

template <class T = void>
class Task;

namespace Detail {

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    // Tasks start at once, like the platform's fire-and-forget tasks.
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto state = self.promise().state; // keep the record alive past the frame
            state->done = true;
            auto next = state->TakeContinuation();
            self.destroy();
            return next;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetError(std::current_exception()); }
};

template <class T>
struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Task<void> get_return_object();
    void return_void() {}
};

} // namespace Detail

// An awaitable coroutine that runs on the frame loop. Errors are kept until awaited; a failed
// task nobody awaits is logged when its record goes away.
template <class T>
class Task {
public:
    using promise_type = Detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->done; }
    bool IsFaulted() const { return _state && _state->done && _state->error && !_state->canceled; }
    bool IsCanceled() const { return _state && _state->done && _state->canceled; }
    bool IsSucceeded() const { return _state && _state->done && !_state->error; }

    // Rethrows the task's error; for a value task returns the value. Only after completion.
    T GetResult() const {
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return *_state->value;
    }

    // Lets the task run on its own; a failure is logged, a cancellation is not.
    void Forget() { _state.reset(); }

    struct Awaiter {
        std::shared_ptr<TaskState<T>> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->continuation = h; }
        T await_resume() const {
            if (!state) {
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    return T{};
            }
            state->RethrowIfFailed();
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{_state}; }

    const std::shared_ptr<TaskState<T>>& State() const { return _state; }

private:
    std::shared_ptr<TaskState<T>> _state;
};

namespace Detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> Promise<void>::get_return_object() { return Task<void>(this->state); }
} // namespace Detail

} // namespace Engine
