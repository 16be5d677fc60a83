#pragma once
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include "ui/RectTransform.hpp"
#include <vector>

namespace Engine {

class SceneManager;

// Base of the layouts that place a node's active children (those with a RectTransform). A
// layout owns its children's anchors (it pins them to its top-left) and positions; each child
// keeps its own size and pivot unless the layout controls that size. Layouts run every frame in
// Update, and again before each draw and pointer hit, so a screen built this frame is already
// in place when it is first seen or tapped.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment alignment) { _alignment = alignment; }
    // Resizes this node along the layout's growing axis to fit its children (scroll content).
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) { _fitContent = fit; }

    /// Positions the children now.
    virtual void Apply() = 0;

    // Applies every live layout: the deepest first (so fitted sizes are known), then in tree order.
    static void ApplyAll(SceneManager& scenes);

protected:
    void Update(float) override { Apply(); }

    // Refills and returns a list the layout keeps, so a layout applied every frame allocates nothing.
    const std::vector<RectTransform*>& LayoutChildren();
    // Horizontal and vertical alignment factors: 0 left/top, 0.5 centre, 1 right/bottom.
    float AlignX() const;
    float AlignY() const;
    // A child's unscaled size inside this layout's frame: the frame is worked out once per layout,
    // not again from the canvas down for every child.
    static Vec2 SizeIn(const RectTransform& child, const RectTransform::Frame& frame);
    // Puts a child's unscaled rect at `offset` from this node's top-left (x right, y down).
    static void Place(RectTransform& child, Vec2 offset, Vec2 size);

private:
    Padding _padding;
    float _spacing = 0.0f;
    Alignment _alignment = Alignment::UpperLeft;
    bool _fitContent = false;
    std::vector<RectTransform*> _children;
};

} // namespace Engine
