/*
 * Keeps the outcome of a coroutine: SetError stores a failure, RethrowIfFailed passes it to
 * whoever reads the result, and the destructor logs one that was never read.
 */
#include "task/TaskState.hpp"
#include "platform/Log.hpp"
#include "task/CancellationToken.hpp"
#include <string>

namespace Engine {

TaskStateBase::~TaskStateBase() {
    // A failed task that nobody awaited: report it as the platform reports an unobserved task error.
    if (error && !observed && !canceled) {
        // An exception leaving a destructor would end the program, so both handlers stop it here.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Unobserved task error: ") + e.what());
        } catch (...) {
            Log::Error("Unobserved task error: unknown exception");
        }
    }
}

void TaskStateBase::SetError(std::exception_ptr e) {
    error = e;
    try {
        // Rethrowing is how the type inside an exception_ptr is found; a cancellation stays in
        // error too, so awaiting it still throws.
        std::rethrow_exception(e);
    } catch (const OperationCanceledException&) {
        canceled = true;
    } catch (...) {}
}

std::coroutine_handle<> TaskStateBase::TakeContinuation() {
    auto next = continuation;
    continuation = nullptr;
    return next ? next : std::noop_coroutine();
}

void TaskStateBase::RethrowIfFailed() {
    observed = true;
    if (error) std::rethrow_exception(error);
}

} // namespace Engine
