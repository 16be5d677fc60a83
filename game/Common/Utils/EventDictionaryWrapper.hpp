#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brimhold {

// A multicast event per key (per currency, slot, mission type ...). Handlers run synchronously
// in subscription order on a snapshot of the key's chain, so subscribing or unsubscribing from
// inside a handler takes effect at the next Invoke; a handler's exception stops the rest and
// reaches the caller of Invoke.
//
// C++ has no delegate equality, so Subscribe hands back a token and Unsubscribe removes exactly
// that subscription. Where the game would remove "the most recently added equal handler", the
// subscriber keeps the token of that subscription instead. A handler subscribed twice has two
// tokens and is called twice.
template <class TKey, class TValue>
class EventDictionaryWrapper {
public:
    using Handler = std::function<void(TValue)>;

    struct Token {
        TKey Key{};
        std::uint64_t Id = 0; // 0: no subscription
        explicit operator bool() const { return Id != 0; }
    };

    // An empty handler is ignored (the token is empty).
    Token Subscribe(const TKey& key, Handler handler) {
        if (!handler) return Token{key, 0};
        const std::uint64_t id = _nextId++;
        _events[key].push_back(Entry{id, std::make_shared<const Handler>(std::move(handler))});
        return Token{key, id};
    }

    // Removes the token's subscription; an empty or stale token is ignored. A key whose last
    // handler goes is removed.
    void Unsubscribe(const Token& token) {
        if (!token) return;
        auto it = _events.find(token.Key);
        if (it == _events.end()) return;
        auto& chain = it->second;
        chain.erase(
            std::remove_if(chain.begin(), chain.end(), [&](const Entry& e) { return e.Id == token.Id; }),
            chain.end());
        if (chain.empty()) _events.erase(it);
    }

    void Invoke(const TKey& key, TValue value) const {
        auto it = _events.find(key);
        if (it == _events.end()) return;
        // The snapshot keeps each handler alive even if it unsubscribes itself mid-call.
        std::vector<std::shared_ptr<const Handler>> snapshot;
        snapshot.reserve(it->second.size());
        for (const auto& entry : it->second) snapshot.push_back(entry.Callback);
        for (const auto& handler : snapshot) (*handler)(value);
    }

    void Clear(const TKey& key) { _events.erase(key); }
    void ClearAll() { _events.clear(); }

    bool HasKey(const TKey& key) const { return _events.count(key) != 0; }
    std::size_t HandlerCount(const TKey& key) const {
        auto it = _events.find(key);
        return it == _events.end() ? 0 : it->second.size();
    }

private:
    struct Entry {
        std::uint64_t Id;
        std::shared_ptr<const Handler> Callback;
    };

    std::unordered_map<TKey, std::vector<Entry>> _events;
    std::uint64_t _nextId = 1;
};

} // namespace Brimhold
