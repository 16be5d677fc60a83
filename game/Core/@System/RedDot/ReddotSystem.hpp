#pragma once
#include "Core/@System/RedDot/RedDotTree.hpp"
#include "Core/@System/SystemBase.hpp"
#include <string>
#include <string_view>

namespace Brimhold {

// Owns the one red-dot tree. The systems that own a state register their leaf paths and set
// the counts; badge views reach the tree through RedDotView::Resolver, set here.
class ReddotSystem : public SystemBase {
public:
    ReddotSystem() = default;
    ~ReddotSystem() override;
    ReddotSystem(const ReddotSystem&) = delete;
    ReddotSystem& operator=(const ReddotSystem&) = delete;

    void Init() override;

    void RegisterNode(const std::string& path) { _tree.RegisterNode(path); }
    void SetLeafValue(std::string_view path, int value) { _tree.SetLeafValue(path, value); }

    RedDotSystem::RedDotTree& Tree() { return _tree; }

private:
    RedDotSystem::RedDotTree _tree;
};

} // namespace Brimhold
