#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast callback list. Handlers run synchronously in subscription order on a snapshot
// taken when the event is raised; a handler added twice runs twice. C++ has no delegate
// equality, so Subscribe returns a token and Unsubscribe(token) removes that one subscription.
// A handler's exception stops the rest and reaches the raiser.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Token Subscribe(Handler handler) {
        const Token token = _next++;
        _handlers.emplace_back(token, std::move(handler));
        return token;
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    bool Unsubscribe(Token token) {
        auto it = std::find_if(_handlers.begin(), _handlers.end(),
                               [token](const auto& h) { return h.first == token; });
        if (it == _handlers.end()) return false;
        _handlers.erase(it);
        return true;
    }

    void Invoke(Args... args) const {
        const auto snapshot = _handlers;
        for (const auto& h : snapshot) h.second(args...);
    }

    void Clear() { _handlers.clear(); }
    std::size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }

private:
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _next = 1;
};

} // namespace Engine
