#include "ui/LayoutInvalidation.hpp"
#include "scene/Node.hpp"
#include "ui/LayoutGroup.hpp"

namespace Engine {

namespace {

void MarkParentLayout(const Node& node) {
    if (const Node* parent = node.Parent())
        if (auto* layout = parent->GetComponent<LayoutGroup>()) layout->MarkDirty();
}

} // namespace

void LayoutInvalidation::SizeChanged(const Component& rect) {
    if (!rect.HasNode()) return;
    MarkParentLayout(rect.GetNode());
    MarkSubtree(rect.GetNode());
}

void LayoutInvalidation::PlacementChanged(const Component& rect) {
    if (rect.HasNode()) MarkParentLayout(rect.GetNode());
}

// Inactive parts too: a layout switched on later must not trust a frame from before the change.
void LayoutInvalidation::MarkSubtree(const Node& node) {
    if (auto* layout = node.GetComponent<LayoutGroup>()) layout->MarkDirty();
    for (const auto& child : node.Children()) MarkSubtree(*child);
}

} // namespace Engine
