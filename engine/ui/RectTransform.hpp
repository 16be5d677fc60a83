#pragma once
#include "core/Vec2.hpp"
#include "render/Rect.hpp"
#include "scene/Component.hpp"
#include "ui/AnchorPreset.hpp"

namespace Engine {

// The layout rectangle of a UI node, relative to its parent's rect.
//
// Coordinates are canvas units with y up: for a screen-space canvas that is reference pixels of
// the 1080x2280 frame, origin at the bottom-left. Anchors (0..1) pick the part of the parent
// rect the node follows; the pivot (0..1) is the point placed at AnchoredPosition (measured from
// the anchors' pivot-weighted reference point), and SizeDelta is the size beyond the anchors'
// span. The node's LocalScale scales the rect about its pivot and carries down to children, so
// scale tweens and press feedback work on UI as on sprites. Node position and rotation are not
// used by UI.
class RectTransform : public Component {
public:
    struct Frame {
        Rect rect;              // after every scale
        Vec2 scale{1.0f, 1.0f}; // product of the scales down to this node
    };

    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 v);
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v);

    void SetAnchors(const AnchorPreset& preset);
    void Set(const AnchorPreset& preset, Vec2 anchoredPosition, Vec2 sizeDelta);

    // The rect in canvas units, after scales.
    Rect WorldRect() const { return FrameOf(GetNode()).rect; }
    // The size before this node's and its parents' scales.
    Vec2 LocalSize() const;
    // Sets SizeDelta so the unscaled size becomes `size` whatever the anchors.
    void SetLocalSize(Vec2 size);
    // Whether a point in canvas units lies inside WorldRect().
    bool Contains(Vec2 point) const { return WorldRect().Contains(point); }

    // This node's rect inside a parent frame (`scaled` false leaves out every LocalScale).
    Frame Compute(const Frame& parent, bool scaled = true) const;
    // The frame of any node: a canvas node spans its canvas, a RectTransform computes from its
    // parent, and a node without one takes its parent's frame. Nodes outside any canvas lay out
    // against the reference frame.
    static Frame FrameOf(const Node& node, bool scaled = true);

private:
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100.0f, 100.0f};
};

} // namespace Engine
