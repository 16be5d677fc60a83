/*
 * Lets ordinary code finish a task that coroutines await. Copies of a source share one state, and
 * whichever call settles it first stores a value or error, marks it done and resumes the awaiting
 * coroutine. The scheduler can reach the same state at shutdown to cancel whatever is still
 * pending.
 */
#pragma once
#include "task/CancellationToken.hpp"
#include "task/Scheduler.hpp"
#include "task/Task.hpp"
#include <exception>
#include <memory>

namespace Engine {

// Type-erased side of a completion source, so the scheduler can cancel it at shutdown.
class CompletionSourceBase {
public:
    virtual ~CompletionSourceBase() = default;
    virtual void CancelPending() = 0;
};

// A task completed by hand. The first TrySet… wins; awaiting coroutines resume at once.
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : _impl(std::make_shared<Impl>()) {
        // The scheduler tracks sources weakly, so this doesn't extend their life. A source made
        // while no scheduler is current works too, but Shutdown won't cancel it.
        if (Scheduler::HasCurrent()) Scheduler::Current().TrackCompletionSource(_impl);
    }

    Engine::Task<T> Task() const { return Engine::Task<T>(_impl->state); }

    template <class U = T>
    bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
        if (_impl->state->done) return false;
        _impl->state->value.emplace(std::forward<U>(value));
        return _impl->Finish();
    }
    bool TrySetResult() requires(std::is_void_v<T>) {
        if (_impl->state->done) return false;
        return _impl->Finish();
    }
    bool TrySetException(std::exception_ptr error) {
        if (_impl->state->done) return false;
        _impl->state->SetError(error);
        return _impl->Finish();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    struct Impl : CompletionSourceBase {
        std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
        bool Finish() {
            // Set before resuming, because the coroutine runs inside this call and may try to
            // settle the source again; that attempt must see done and return false.
            state->done = true;
            state->TakeContinuation().resume();
            return true;
        }
        void CancelPending() override {
            // A settled source keeps its result when the scheduler shuts down.
            if (state->done) return;
            state->SetError(std::make_exception_ptr(OperationCanceledException()));
            Finish();
        }
    };
    std::shared_ptr<Impl> _impl;
};

} // namespace Engine
