#pragma once
#include "scene/Component.hpp"

namespace Engine {

class Camera2D;
class DrawContext;
class Node;

// Base of everything drawn in the world. The world pass draws every live renderer sorted by
// sorting layer, then order in layer, then tree order (scene nodes before kept nodes).
class Renderer2D : public Component {
public:
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int OrderInLayer() const { return _orderInLayer; }
    void SetOrderInLayer(int order) { _orderInLayer = order; }

    /// Called once per rendered frame while live, after every Update of that frame.
    virtual void Draw(DrawContext& context, const Camera2D& camera) = 0;

    // The node's rotation in the world, in degrees (sum of its own and its parents').
    static float WorldRotation(const Node& node);

private:
    int _sortingLayer = 0;
    int _orderInLayer = 0;
};

} // namespace Engine
