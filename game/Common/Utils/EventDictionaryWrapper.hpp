#pragma once
#include "core/ScopedSubscription.hpp"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brimhold {

// A multicast event per key (per currency, slot, mission type ...). Handlers run synchronously
// in subscription order; a handler's exception stops the rest and reaches the caller of Invoke.
// Invoke allocates nothing: a handler subscribed during a call first runs at the next Invoke,
// and one unsubscribed during a call does not run after its removal. Removed entries (and keys
// left empty) are swept out when the outermost Invoke ends, so calls may nest.
//
// C++ has no delegate equality, so Subscribe hands back a token and Unsubscribe removes exactly
// that subscription. Where the game would remove "the most recently added equal handler", the
// subscriber keeps the token of that subscription instead. A handler subscribed twice has two
// tokens and is called twice. SubscribeScoped ties a subscription to a handle instead.
template <class TKey, class TValue>
class EventDictionaryWrapper {
public:
    using Handler = std::function<void(TValue)>;

    struct Token {
        TKey Key{};
        std::uint64_t Id = 0; // 0: no subscription
        explicit operator bool() const { return Id != 0; }
    };

    EventDictionaryWrapper() = default;
    EventDictionaryWrapper(const EventDictionaryWrapper&) = delete; // scoped handles point here
    EventDictionaryWrapper& operator=(const EventDictionaryWrapper&) = delete;
    ~EventDictionaryWrapper() {
        if (_anchor) *_anchor = nullptr;
    }

    // An empty handler is ignored (the token is empty).
    Token Subscribe(const TKey& key, Handler handler) {
        if (!handler) return Token{key, 0};
        const std::uint64_t id = _nextId++;
        Chain& chain = _events[key];
        chain.Entries.push_back(Entry{id, std::make_shared<const Handler>(std::move(handler))});
        ++chain.Live;
        return Token{key, id};
    }

    // The subscription ends with the returned handle, or when this wrapper is destroyed.
    Engine::ScopedSubscription SubscribeScoped(const TKey& key, Handler handler) {
        const Token token = Subscribe(key, std::move(handler));
        if (!token) return Engine::ScopedSubscription();
        if (!_anchor) _anchor = std::make_shared<EventDictionaryWrapper*>(this);
        return Engine::ScopedSubscription([anchor = std::weak_ptr<EventDictionaryWrapper*>(_anchor), token] {
            if (auto self = anchor.lock(); self && *self) (*self)->Unsubscribe(token);
        });
    }

    // Removes the token's subscription; an empty or stale token is ignored. A key whose last
    // handler goes is removed.
    void Unsubscribe(const Token& token) {
        if (!token) return;
        auto it = _events.find(token.Key);
        if (it == _events.end()) return;
        auto& entries = it->second.Entries;
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& e) { return e.Id == token.Id && e.Callback; });
        if (entry == entries.end()) return;
        Remove(it, entry);
    }

    void Invoke(const TKey& key, TValue value) const {
        auto it = _events.find(key);
        if (it == _events.end()) return;
        RaiseScope scope(*this);
        // The chain stays in place during the call (nothing is erased while a call runs), and
        // entries added meanwhile sit past `count`.
        const Chain& chain = it->second;
        const std::size_t count = chain.Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy of the pointer (no allocation) keeps the handler alive if it removes itself.
            std::shared_ptr<const Handler> callback = chain.Entries[i].Callback;
            if (callback) (*callback)(value);
        }
    }

    void Clear(const TKey& key) {
        auto it = _events.find(key);
        if (it == _events.end()) return;
        if (_raising == 0) {
            _events.erase(it);
            return;
        }
        for (auto entry = it->second.Entries.begin(); entry != it->second.Entries.end(); ++entry)
            if (entry->Callback) Remove(it, entry);
    }
    void ClearAll() {
        if (_raising == 0) {
            _events.clear();
            return;
        }
        for (auto it = _events.begin(); it != _events.end(); ++it)
            for (auto entry = it->second.Entries.begin(); entry != it->second.Entries.end(); ++entry)
                if (entry->Callback) Remove(it, entry);
    }

    bool HasKey(const TKey& key) const { return HandlerCount(key) != 0; }
    std::size_t HandlerCount(const TKey& key) const {
        auto it = _events.find(key);
        return it == _events.end() ? 0 : it->second.Live;
    }

private:
    struct Entry {
        std::uint64_t Id;
        std::shared_ptr<const Handler> Callback; // empty once removed during a call
    };
    struct Chain {
        std::vector<Entry> Entries;
        std::size_t Live = 0;
    };
    using Map = std::unordered_map<TKey, Chain>;

    struct RaiseScope {
        explicit RaiseScope(const EventDictionaryWrapper& owner) : _owner(owner) { ++_owner._raising; }
        ~RaiseScope() {
            if (--_owner._raising == 0 && _owner._swept) _owner.Sweep();
        }
        const EventDictionaryWrapper& _owner;
    };

    void Remove(typename Map::iterator chain, typename std::vector<Entry>::iterator entry) {
        --chain->second.Live;
        if (_raising > 0) {
            entry->Callback.reset(); // erased once no call walks the chain
            _swept = true;
            return;
        }
        chain->second.Entries.erase(entry);
        if (chain->second.Entries.empty()) _events.erase(chain);
    }

    void Sweep() const {
        for (auto it = _events.begin(); it != _events.end();) {
            auto& entries = it->second.Entries;
            entries.erase(
                std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.Callback; }),
                entries.end());
            it = entries.empty() ? _events.erase(it) : std::next(it);
        }
        _swept = false;
    }

    mutable Map _events;
    mutable int _raising = 0;
    mutable bool _swept = false;
    std::uint64_t _nextId = 1;
    std::shared_ptr<EventDictionaryWrapper*> _anchor;
};

} // namespace Brimhold
