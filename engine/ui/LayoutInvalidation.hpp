#pragma once

namespace Engine {

class Component;
class Node;

// Marks the layouts a change can move, so a layout with nothing new to place does no work.
// Layouts work in unscaled sizes and place children from their own top-left, so a rect's scale
// never changes what a layout does, and its position only matters to the layout that places it
// (which puts it back). Its anchors and size change its own frame, every frame inside it and the
// row its parent's layout makes. Changes to the node tree (children, activity, components) are
// caught by Node::StructureVersion instead.
class LayoutInvalidation {
public:
    // `rect`'s anchors or size changed (or its canvas's mode): the layout that places its node
    // and every layout inside that node.
    static void SizeChanged(const Component& rect);
    // Only where the parent's layout puts the node changed (its position, pivot, flexible width).
    static void PlacementChanged(const Component& rect);

    // Sets `field`; true if that changed it.
    template <typename T>
    static bool Assign(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        return true;
    }

private:
    static void MarkSubtree(const Node& node);
};

} // namespace Engine
