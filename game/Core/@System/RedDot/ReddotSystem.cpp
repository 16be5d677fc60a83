#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"

namespace Brimhold {

ReddotSystem::~ReddotSystem() {
    // Views must never reach a tree that has gone.
    if (RedDotSystem::RedDotView::Resolver && RedDotSystem::RedDotView::Resolver() == &_tree)
        RedDotSystem::RedDotView::Resolver = nullptr;
}

void ReddotSystem::Init() {
    RedDotSystem::RedDotView::Resolver = [this]() -> RedDotSystem::IRedDotService* { return &_tree; };
}

} // namespace Brimhold
