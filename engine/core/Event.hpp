#pragma once
#include "core/ScopedSubscription.hpp"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A multicast callback list. Handlers run synchronously in subscription order; a handler added
// twice runs twice. C++ has no delegate equality, so Subscribe returns a token and
// Unsubscribe(token) removes that one subscription; SubscribeScoped ties it to a handle instead.
// A handler's exception stops the rest and reaches the raiser.
//
// Raising allocates nothing: it walks the list in place. A handler added during a raise waits
// aside and joins when the outermost raise ends, so it first runs at the next raise after that;
// one removed during a raise (by itself or another) does not run after its removal and is kept
// whole until the outermost raise ends, when removed entries are swept out. Raises may nest.
// Handlers live in the list itself: subscribing allocates only when the list outgrows its storage.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete; // scoped handles point at this event
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (_anchor) *_anchor = nullptr;
    }

    Token Subscribe(Handler handler) {
        const Token token = _next++;
        // During a raise the walked list must not move: a running handler lives in it.
        (_raising > 0 ? _pending : _entries).push_back(Entry{token, std::move(handler), true});
        ++_live;
        return token;
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    // The subscription ends when the returned handle does, or when this event is destroyed.
    ScopedSubscription SubscribeScoped(Handler handler) {
        const Token token = Subscribe(std::move(handler));
        if (!_anchor) _anchor = std::make_shared<Event*>(this);
        return ScopedSubscription([anchor = std::weak_ptr<Event*>(_anchor), token] {
            if (auto self = anchor.lock(); self && *self) (*self)->Unsubscribe(token);
        });
    }

    bool Unsubscribe(Token token) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [token](const Entry& e) { return e.Id == token && e.Live; });
        if (it != _entries.end()) {
            Remove(it);
            return true;
        }
        auto waiting =
            std::find_if(_pending.begin(), _pending.end(), [token](const Entry& e) { return e.Id == token; });
        if (waiting == _pending.end()) return false;
        _pending.erase(waiting); // no raise walks the waiting list
        --_live;
        return true;
    }

    void Invoke(Args... args) const {
        RaiseScope scope(*this);
        // Only the entries present when the raise began; later ones sit past `count`.
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Neither grows nor shrinks during a raise, so the entry stays put while it runs.
            const Entry& entry = _entries[i];
            if (entry.Live) entry.Callback(args...);
        }
    }

    void Clear() {
        if (_raising == 0) {
            _entries.clear(); // erasing one by one would invalidate the walk
            _live = 0;
            return;
        }
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->Live) Remove(it);
        _live -= _pending.size();
        _pending.clear();
    }
    std::size_t Count() const { return _live; }
    bool Empty() const { return _live == 0; }

private:
    struct Entry {
        Token Id;
        Handler Callback;
        bool Live; // false once removed during a raise
    };

    struct RaiseScope {
        explicit RaiseScope(const Event& event) : _event(event) { ++_event._raising; }
        ~RaiseScope() {
            if (--_event._raising == 0) _event.EndRaise();
        }
        const Event& _event;
    };

    template <class It>
    void Remove(It it) {
        --_live;
        if (_raising > 0) {
            it->Live = false; // erased once no raise walks the list
            _swept = true;
        } else {
            _entries.erase(it);
        }
    }

    void EndRaise() const {
        if (_swept) {
            std::erase_if(_entries, [](const Entry& e) { return !e.Live; });
            _swept = false;
        }
        for (auto& entry : _pending) _entries.push_back(std::move(entry));
        _pending.clear();
    }

    mutable std::vector<Entry> _entries;
    mutable std::vector<Entry> _pending; // subscribed during a raise
    mutable int _raising = 0;
    mutable bool _swept = false;
    std::size_t _live = 0;
    Token _next = 1;
    std::shared_ptr<Event*> _anchor;
};

} // namespace Engine
