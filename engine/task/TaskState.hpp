#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>

namespace Engine {

// Completion record shared by a task's coroutine frame and its Task handles.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    bool done = false;
    bool canceled = false;
    bool observed = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;

    void SetError(std::exception_ptr e);
    // Hands the awaiting coroutine back (or a no-op), clearing it so it runs once.
    std::coroutine_handle<> TakeContinuation();
    void RethrowIfFailed();
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

} // namespace Engine
