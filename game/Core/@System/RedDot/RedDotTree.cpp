/*
 * Maps full paths to badge nodes and carries count changes from a leaf up to its top node.
 * SetLeafValue stores the count, tells the leaf's subscribers, then passes the parent to
 * NotifyUpwards, which invalidates the cached sums above and reports the new ones. A linked child
 * is owned by both the map and its parent's child list, so adding or removing a node must update
 * both. Subscribers run inside these calls and may change the tree.
 */
#include "Core/@System/RedDot/RedDotTree.hpp"
#include "platform/Log.hpp"

namespace RedDotSystem {

RedDotTree::RedDotTree() {
    _nodes.reserve(InitialCapacity);
    CreateNode(std::string(Root), nullptr);
}

void RedDotTree::RegisterNode(const std::string& path) {
    if (path.empty() || IsRegistered(path)) return;
    std::size_t end = path.find(Separator);
    std::string prefix = path.substr(0, end);
    RedDotNode* parent = FindNode(prefix);
    // Paths normally start at "Root"; any other first segment becomes a top node of its own.
    if (!parent) parent = &CreateNode(prefix, nullptr);
    // For "Root/Shop/Daily" the prefixes are "Root", "Root/Shop" and the whole path; the last find
    // gives npos, so substr takes everything and the loop ends.
    while (end != std::string::npos) {
        const std::size_t start = end + 1;
        end = path.find(Separator, start);
        prefix = path.substr(0, end);
        RedDotNode* node = FindNode(prefix);
        if (!node) {
            node = &CreateNode(prefix, parent);
            parent->AddChild(_nodes.at(prefix));
            // The parent may have been a leaf: with a count of 3 it now reads 0 from its new
            // child, so sums cached above it are stale.
            MarkAncestorsDirty(parent);
        }
        parent = node;
    }
}

void RedDotTree::UnregisterNode(const std::string& path) {
    RedDotNode* node = FindNode(path);
    if (!node) return;
    const std::shared_ptr<RedDotNode> keep = _nodes.at(path); // alive until the removal is done
    RedDotNode* parent = node->Parent();
    if (parent) parent->RemoveChild(*node);
    RemoveSubtree(*node);
    // A parent left without children is a leaf again and reads its own stored count.
    if (parent) NotifyUpwards(parent);
}

void RedDotTree::SetLeafValue(std::string_view path, int value) {
    RedDotNode* node = FindNode(path);
    if (!node) {
        Engine::Log::Warning("[RedDot] 존재하지 않는 노드에 값 설정 시도: " + std::string(path));
        return;
    }
    if (!node->IsLeaf() || !node->StoreLeafValue(value)) return;
    // A subscriber may unregister this very path, so the node is held while its callbacks run.
    const std::shared_ptr<RedDotNode> keep = node->shared_from_this();
    if (node->HasCallbacks()) {
        // The block returns this list before NotifyUpwards leases one from the same pool.
        ScratchPool<std::shared_ptr<const Callback>>::Lease snapshot(_snapshots);
        node->Notify(node->Value(), snapshot.List());
    }
    if (RedDotNode* parent = node->Parent()) NotifyUpwards(parent);
}

int RedDotTree::GetValue(const std::string& path) const {
    const RedDotNode* node = FindNode(path);
    return node ? node->Value() : 0;
}

IRedDotService::Token RedDotTree::Subscribe(const std::string& path, Callback callback) {
    RedDotNode* node = FindNode(path);
    if (!node) {
        Engine::Log::Warning("[RedDot] 존재하지 않는 노드에 구독 시도: " + path);
        return 0;
    }
    if (!callback) return 0;
    // Clear does not reset the counter, so an old token cannot match a later subscription.
    const Token token = _nextToken++;
    node->AddCallback(token, std::move(callback));
    return token;
}

void RedDotTree::Unsubscribe(const std::string& path, Token token) {
    if (RedDotNode* node = FindNode(path)) node->RemoveCallback(token);
}

void RedDotTree::Clear() {
    // A walk in progress may still hold these nodes; with no callbacks left, it skips those it has
    // not reached.
    for (auto& [path, node] : _nodes) node->ClearCallbacks();
    _nodes.clear();
    CreateNode(std::string(Root), nullptr);
}

const RedDotNode* RedDotTree::Find(const std::string& path) const { return FindNode(path); }

RedDotNode* RedDotTree::FindNode(std::string_view path) const {
    auto it = _nodes.find(path);
    return it == _nodes.end() ? nullptr : it->second.get();
}

RedDotNode& RedDotTree::CreateNode(const std::string& path, RedDotNode* parent) {
    auto node = std::make_shared<RedDotNode>(path, parent);
    RedDotNode& ref = *node;
    _nodes[path] = std::move(node);
    return ref;
}

void RedDotTree::RemoveSubtree(const RedDotNode& node) {
    // Children go first, while this node's list still keeps each one alive for its own erase.
    for (const auto& child : node.Children()) RemoveSubtree(*child);
    _nodes.erase(node.Path());
}

void RedDotTree::MarkAncestorsDirty(RedDotNode* node) {
    for (; node; node = node->Parent()) node->MarkDirty();
}

void RedDotTree::NotifyUpwards(RedDotNode* node) {
    // The chain is held first: a subscriber may change the tree while we walk it.
    ScratchPool<std::shared_ptr<RedDotNode>>::Lease lease(_chains);
    std::vector<std::shared_ptr<RedDotNode>>& chain = lease.List();
    for (; node; node = node->Parent()) chain.push_back(node->shared_from_this());
    // All marked before any is told, so a subscriber reading a higher node sees the new sum too.
    for (const auto& ancestor : chain) ancestor->MarkDirty();
    // One list serves the whole chain because Notify empties it after each node.
    ScratchPool<std::shared_ptr<const Callback>>::Lease snapshot(_snapshots);
    for (const auto& ancestor : chain)
        if (ancestor->HasCallbacks()) ancestor->Notify(ancestor->Value(), snapshot.List());
}

} // namespace RedDotSystem
