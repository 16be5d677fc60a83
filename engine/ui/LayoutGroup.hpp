#pragma once
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include "ui/LayoutInvalidation.hpp"
#include "ui/RectTransform.hpp"
#include <cstdint>
#include <vector>

namespace Engine {

class SceneManager;

// Base of the layouts that place a node's active children (those with a RectTransform). A
// layout owns its children's anchors (it pins them to its top-left) and positions; each child
// keeps its own size and pivot unless the layout controls that size. Layouts refresh every frame in
// Update, and again before each draw and pointer hit, so a screen built this frame is already
// in place when it is first seen or tapped; a refresh with nothing changed does nothing.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
        bool operator==(const Padding&) const = default;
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
    void SetPadding(Padding padding) {
        if (LayoutInvalidation::Assign(_padding, padding)) MarkDirty();
    }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        if (LayoutInvalidation::Assign(_spacing, spacing)) MarkDirty();
    }
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment alignment) {
        if (LayoutInvalidation::Assign(_alignment, alignment)) MarkDirty();
    }
    // Resizes this node along the layout's growing axis to fit its children (scroll content).
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) {
        if (LayoutInvalidation::Assign(_fitContent, fit)) MarkDirty();
    }

    /// Positions the children now.
    virtual void Apply() = 0;
    // Applies if something it reads changed since it last did (see LayoutInvalidation).
    void Refresh();
    // Applies again at the next refresh.
    void MarkDirty() { _dirty = true; }

    // Applies every live layout: the deepest first (so fitted sizes are known), then in tree order.
    static void ApplyAll(SceneManager& scenes);

protected:
    void Update(float) override { Refresh(); }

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
    bool _dirty = true;
    std::uint64_t _appliedAt = 0; // Node::StructureVersion after this layout last applied
};

} // namespace Engine
