#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace RedDotSystem {

// Red-dot badges keyed by '/'-separated paths under "Root". A leaf holds a count set by its
// owner; an inner node holds the sum of its children. Unknown paths never throw: setting and
// subscribing log a warning, reading gives 0, unsubscribing is silent.
class IRedDotService {
public:
    using Callback = std::function<void(int)>;
    // Identifies one subscription (C++ callbacks cannot be compared); 0 is none.
    using Token = std::uint64_t;

    virtual ~IRedDotService() = default;

    // Creates the node and every missing prefix; a registered path changes nothing.
    virtual void RegisterNode(const std::string& path) = 0;
    // Removes the node and everything below it.
    virtual void UnregisterNode(const std::string& path) = 0;
    // Sets a leaf's count (negative counts as 0); an inner node is left alone. Called on every
    // kill and currency change, so the path is only looked up, never copied.
    virtual void SetLeafValue(std::string_view path, int value) = 0;
    virtual int GetValue(const std::string& path) const = 0;
    // Calls back with the node's new value on each change; 0 for an unknown path.
    virtual Token Subscribe(const std::string& path, Callback callback) = 0;
    virtual void Unsubscribe(const std::string& path, Token token) = 0;
    // Drops every node and callback and starts again from a bare "Root".
    virtual void Clear() = 0;
};

} // namespace RedDotSystem
