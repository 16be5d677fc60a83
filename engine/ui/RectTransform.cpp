/*
 * Works out a node's rect from its parent's, and tells LayoutInvalidation when a changed field can
 * affect a layout. FrameOf recurses up to the nearest canvas that is not nested, or to the
 * reference frame when there is none, then Compute applies anchors, SizeDelta, pivot and scale on
 * the way back down. No frame is cached, so each query walks the ancestors again.
 */
#include "ui/RectTransform.hpp"
#include "render/ReferenceFrame.hpp"
#include "scene/Node.hpp"
#include "ui/Canvas.hpp"
#include "ui/LayoutInvalidation.hpp"

namespace Engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
} // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
    if (LayoutInvalidation::Assign(_anchorMin, v)) LayoutInvalidation::SizeChanged(*this);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (LayoutInvalidation::Assign(_anchorMax, v)) LayoutInvalidation::SizeChanged(*this);
}

void RectTransform::SetPivot(Vec2 v) {
    if (LayoutInvalidation::Assign(_pivot, v)) LayoutInvalidation::PlacementChanged(*this);
}

// A layout owns its children's positions: one moved from outside is put back.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (LayoutInvalidation::Assign(_anchoredPosition, v)) LayoutInvalidation::PlacementChanged(*this);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (LayoutInvalidation::Assign(_sizeDelta, v)) LayoutInvalidation::SizeChanged(*this);
}

void RectTransform::SetAnchors(const AnchorPreset& preset) {
    SetAnchorMin(preset.min);
    SetAnchorMax(preset.max);
    SetPivot(preset.pivot);
}

void RectTransform::Set(const AnchorPreset& preset, Vec2 anchoredPosition, Vec2 sizeDelta) {
    SetAnchors(preset);
    SetAnchoredPosition(anchoredPosition);
    SetSizeDelta(sizeDelta);
}

RectTransform::Frame RectTransform::Compute(const Frame& parent, bool scaled) const {
    const Rect& p = parent.rect;
    const Vec2 lo = p.Min() + Mul(p.Size(), _anchorMin);
    const Vec2 hi = p.Min() + Mul(p.Size(), _anchorMax);
    // lo and hi already carry the parent's scale through its rect; SizeDelta and AnchoredPosition
    // are unscaled and need it applied.
    const Vec2 size = (hi - lo) + Mul(_sizeDelta, parent.scale);
    const Vec2 pivotAt = lo + Mul(hi - lo, _pivot) + Mul(_anchoredPosition, parent.scale);
    const Vec2 own = scaled ? GetNode().LocalScale() : Vec2{1.0f, 1.0f};
    const Vec2 grown = Mul(size, own);
    // Scaling grows the rect about its pivot. With a 1000x500 parent at (0, 0), both anchors (0,
    // 1), pivot (0.5, 0.5), SizeDelta (200, 100) and AnchoredPosition (150, -80), the pivot lands
    // at (150, 420) and min at (50, 370); a LocalScale of 2 moves min to (-50, 320).
    const Vec2 min = pivotAt - Mul(grown, _pivot);
    return {{min.x, min.y, grown.x, grown.y}, Mul(parent.scale, own)};
}

RectTransform::Frame RectTransform::FrameOf(const Node& node, bool scaled) {
    // A canvas inside another one only sorts on its own (a lifted button): it keeps its rect.
    if (auto* canvas = node.GetComponent<Canvas>(); canvas && !canvas->IsNested())
        return {canvas->RootRect(), {1.0f, 1.0f}};
    const Frame parent =
        node.Parent() ? FrameOf(*node.Parent(), scaled) : Frame{ReferenceFrame::Bounds(), {1.0f, 1.0f}};
    if (auto* rt = node.GetComponent<RectTransform>()) return rt->Compute(parent, scaled);
    return parent;
}

Vec2 RectTransform::LocalSize() const { return FrameOf(GetNode(), false).rect.Size(); }

void RectTransform::SetLocalSize(Vec2 size) {
    const Vec2 current = LocalSize();
    // Unscaled, SizeDelta adds one to one to the anchors' span: a rect 960 wide with SizeDelta.x
    // -40, asked for 800, gets -200.
    SetSizeDelta(_sizeDelta + (size - current));
}

} // namespace Engine
