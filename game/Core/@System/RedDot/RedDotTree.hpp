#pragma once
#include "Core/@System/RedDot/IRedDotService.hpp"
#include "Core/@System/RedDot/RedDotNode.hpp"
#include "Core/@System/RedDot/ScratchPool.hpp"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace RedDotSystem {

// The badge tree: every registered path to its node, "Root" from the start.
class RedDotTree : public IRedDotService {
public:
    static constexpr char Separator = '/';
    static constexpr std::string_view Root = "Root";
    static constexpr std::size_t InitialCapacity = 64;

    RedDotTree();

    void RegisterNode(const std::string& path) override;
    // Also removes the node from its parent, whose subscribers (and those above) hear the new sum.
    void UnregisterNode(const std::string& path) override;
    // Calls the leaf's subscribers, then each ancestor's from the leaf upwards with its new sum.
    void SetLeafValue(std::string_view path, int value) override;
    int GetValue(const std::string& path) const override;
    Token Subscribe(const std::string& path, Callback callback) override;
    void Unsubscribe(const std::string& path, Token token) override;
    void Clear() override;

    bool IsRegistered(const std::string& path) const { return _nodes.count(path) != 0; }
    // The registered node, or null.
    const RedDotNode* Find(const std::string& path) const;

private:
    RedDotNode* FindNode(std::string_view path) const;
    RedDotNode& CreateNode(const std::string& path, RedDotNode* parent);
    void RemoveSubtree(const RedDotNode& node);
    static void MarkAncestorsDirty(RedDotNode* node);
    // Marks the node and each ancestor dirty and tells those with subscribers their new sum.
    void NotifyUpwards(RedDotNode* node);

    // Looked up by views too, so finding a node builds no string.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::shared_ptr<RedDotNode>, PathHash, std::equal_to<>> _nodes;
    Token _nextToken = 1;
    // Kept scratch for notifying, so a warm value change allocates nothing.
    ScratchPool<std::shared_ptr<RedDotNode>> _chains;
    ScratchPool<std::shared_ptr<const Callback>> _snapshots;
};

} // namespace RedDotSystem
