#include "Core/@System/RedDot/RedDotNode.hpp"
#include <algorithm>
#include <cstdint>
#include <limits>

namespace RedDotSystem {

RedDotNode::RedDotNode(std::string path, RedDotNode* parent) : _path(std::move(path)), _parent(parent) {}

int RedDotNode::Value() const {
    if (IsLeaf()) return _leafValue;
    if (!_dirty) return _cachedValue;
    // Counts are never negative; a sum past the int range sticks at its top instead of wrapping.
    std::int64_t sum = 0;
    for (const auto& child : _children)
        sum = std::min<std::int64_t>(sum + child->Value(), std::numeric_limits<int>::max());
    _cachedValue = static_cast<int>(sum);
    _dirty = false;
    return _cachedValue;
}

bool RedDotNode::StoreLeafValue(int value) {
    value = std::max(value, 0);
    if (value == _leafValue) return false;
    _leafValue = value;
    return true;
}

void RedDotNode::AddChild(std::shared_ptr<RedDotNode> child) {
    child->_parent = this;
    _children.push_back(std::move(child));
}

void RedDotNode::RemoveChild(const RedDotNode& child) {
    auto it =
        std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return;
    (*it)->_parent = nullptr;
    _children.erase(it);
}

void RedDotNode::AddCallback(IRedDotService::Token token, IRedDotService::Callback callback) {
    _callbacks.emplace_back(token, std::make_shared<const IRedDotService::Callback>(std::move(callback)));
}

bool RedDotNode::RemoveCallback(IRedDotService::Token token) {
    auto it =
        std::find_if(_callbacks.begin(), _callbacks.end(), [&](const Entry& e) { return e.first == token; });
    if (it == _callbacks.end()) return false;
    _callbacks.erase(it);
    return true;
}

void RedDotNode::Notify(int value, CallbackList& snapshot) const {
    // A snapshot: callbacks added during the calls wait for the next change, and one that removes
    // itself (or another) mid-call cannot disturb the walk.
    snapshot.clear();
    for (const Entry& entry : _callbacks) snapshot.push_back(entry.second);
    struct Emptied {
        CallbackList& list;
        ~Emptied() { list.clear(); }
    } emptied{snapshot};
    for (const auto& callback : snapshot) (*callback)(value);
}

} // namespace RedDotSystem
