#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Brimhold {

template <class Signature>
class BattleCallback;

// A move-only callable that keeps captures of up to Capacity bytes in place (a skill's later throw
// or a shot's end carries a few references and values); larger ones go to the heap as in
// std::function. The battle makes these every few hits, so the usual case allocates nothing.
template <class R, class... Args>
class BattleCallback<R(Args...)> {
public:
    static constexpr std::size_t Capacity = 64;

    BattleCallback() = default;
    BattleCallback(std::nullptr_t) {} // NOLINT: empty, as std::function
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, BattleCallback> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    BattleCallback(F&& f) { // NOLINT: converts from a lambda like std::function
        using T = std::decay_t<F>;
        if constexpr (sizeof(T) <= Capacity && alignof(T) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<T>) {
            ::new (static_cast<void*>(_buffer)) T(std::forward<F>(f));
            _ops = &InPlace<T>;
        } else {
            ::new (static_cast<void*>(_buffer)) T*(new T(std::forward<F>(f)));
            _ops = &OnHeap<T>;
        }
    }
    BattleCallback(BattleCallback&& other) noexcept { MoveFrom(other); }
    BattleCallback& operator=(BattleCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    BattleCallback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    BattleCallback(const BattleCallback&) = delete;
    BattleCallback& operator=(const BattleCallback&) = delete;
    ~BattleCallback() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) { return _ops->call(_buffer, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <class T>
    static constexpr Ops InPlace{
        [](void* p, Args&&... args) -> R { return (*static_cast<T*>(p))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) T(std::move(*static_cast<T*>(from)));
            static_cast<T*>(from)->~T();
        },
        [](void* p) noexcept { static_cast<T*>(p)->~T(); }};
    template <class T>
    static constexpr Ops OnHeap{
        [](void* p, Args&&... args) -> R { return (**static_cast<T**>(p))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept { ::new (to) T*(*static_cast<T**>(from)); },
        [](void* p) noexcept { delete *static_cast<T**>(p); }};

    void MoveFrom(BattleCallback& other) noexcept {
        if (!other._ops) return;
        other._ops->move(other._buffer, _buffer);
        _ops = std::exchange(other._ops, nullptr);
    }
    void Reset() noexcept {
        if (_ops) std::exchange(_ops, nullptr)->destroy(_buffer);
    }

    alignas(std::max_align_t) unsigned char _buffer[Capacity];
    const Ops* _ops = nullptr;
};

} // namespace Brimhold
