#pragma once
#include "Core/@System/RedDot/IRedDotService.hpp"
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RedDotSystem {

// One badge node. A leaf's value is set by its owner; an inner node's value is the sum of its
// children, recomputed lazily after a change below it. A leaf that gets a child becomes an
// inner node and its own value no longer counts.
class RedDotNode : public std::enable_shared_from_this<RedDotNode> {
public:
    RedDotNode(std::string path, RedDotNode* parent);
    RedDotNode(const RedDotNode&) = delete;
    RedDotNode& operator=(const RedDotNode&) = delete;

    const std::string& Path() const { return _path; }
    RedDotNode* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<RedDotNode>>& Children() const { return _children; }
    bool IsLeaf() const { return _children.empty(); }
    // The leaf value, or the (saturating) sum of the children's values.
    int Value() const;

    // Stores a leaf value (negative as 0); false when it is unchanged. Calls nothing.
    bool StoreLeafValue(int value);
    void AddChild(std::shared_ptr<RedDotNode> child);
    void RemoveChild(const RedDotNode& child);
    void MarkDirty() const { _dirty = true; }

    void AddCallback(IRedDotService::Token token, IRedDotService::Callback callback);
    bool RemoveCallback(IRedDotService::Token token);
    void ClearCallbacks() { _callbacks.clear(); }
    bool HasCallbacks() const { return !_callbacks.empty(); }
    using CallbackList = std::vector<std::shared_ptr<const IRedDotService::Callback>>;

    // Calls the callbacks registered when the call starts, in registration order. `snapshot` is
    // the caller's scratch list (left empty), so a warm call allocates nothing.
    void Notify(int value, CallbackList& snapshot) const;

private:
    using Entry = std::pair<IRedDotService::Token, std::shared_ptr<const IRedDotService::Callback>>;

    std::string _path;
    RedDotNode* _parent;
    std::vector<std::shared_ptr<RedDotNode>> _children;
    std::vector<Entry> _callbacks;
    int _leafValue = 0;
    mutable int _cachedValue = 0;
    mutable bool _dirty = false;
};

} // namespace RedDotSystem
