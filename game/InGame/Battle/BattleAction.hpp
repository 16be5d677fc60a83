#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Brimhold {

// A move-only void() callable that keeps captures of up to Capacity bytes in place (a skill's
// later throw carries a few references and values); larger ones go to the heap as in
// std::function. Timed series are scheduled every few hits, so the usual case allocates nothing.
class BattleAction {
public:
    static constexpr std::size_t Capacity = 64;

    BattleAction() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, BattleAction>>>
    BattleAction(F&& f) { // NOLINT: converts from a lambda like std::function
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
    BattleAction(BattleAction&& other) noexcept { MoveFrom(other); }
    BattleAction& operator=(BattleAction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    BattleAction(const BattleAction&) = delete;
    BattleAction& operator=(const BattleAction&) = delete;
    ~BattleAction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() { _ops->call(_buffer); }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };
    template <class T>
    static constexpr Ops InPlace{[](void* p) { (*static_cast<T*>(p))(); },
                                 [](void* from, void* to) noexcept {
                                     ::new (to) T(std::move(*static_cast<T*>(from)));
                                     static_cast<T*>(from)->~T();
                                 },
                                 [](void* p) noexcept { static_cast<T*>(p)->~T(); }};
    template <class T>
    static constexpr Ops OnHeap{[](void* p) { (**static_cast<T**>(p))(); },
                                [](void* from, void* to) noexcept { ::new (to) T*(*static_cast<T**>(from)); },
                                [](void* p) noexcept { delete *static_cast<T**>(p); }};

    void MoveFrom(BattleAction& other) noexcept {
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
