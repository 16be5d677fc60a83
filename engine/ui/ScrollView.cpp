/*
 * Scrolls by moving the content's AnchoredPosition, which is also where the current offset is read
 * from. Drags, Update and the normalized setter all go through SetScrollOffset, so each move is
 * clamped to MaxScrollOffset.
 */
#include "ui/ScrollView.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
RectTransform* ContentRect(const Ref<Node>& content) {
    return content ? content->GetComponent<RectTransform>() : nullptr;
}
} // namespace

Vec2 ScrollView::MaxScrollOffset() const {
    auto* content = ContentRect(_content);
    auto* view = GetNode().GetComponent<RectTransform>();
    if (!content || !view) return {};
    const Vec2 extra = content->LocalSize() - view->LocalSize();
    return {std::max(0.0f, extra.x), std::max(0.0f, extra.y)};
}

Vec2 ScrollView::ScrollOffset() const {
    auto* content = ContentRect(_content);
    if (!content) return {};
    const Vec2 p = content->AnchoredPosition();
    // Content moves left and up as it scrolls, so x is negated: position (-30, 200) is offset (30,
    // 200).
    return {-p.x, p.y};
}

void ScrollView::SetScrollOffset(Vec2 offset) {
    auto* content = ContentRect(_content);
    if (!content) return;
    const Vec2 max = MaxScrollOffset();
    const Vec2 current = ScrollOffset();
    // An axis that does not scroll keeps its position, only brought back into range.
    const float x = _horizontal && std::isfinite(offset.x) ? offset.x : current.x;
    const float y = _vertical && std::isfinite(offset.y) ? offset.y : current.y;
    // Content 1500 high in a view 600 high allows 900, so a vertical offset of 1000 becomes 900.
    content->SetAnchoredPosition({-std::clamp(x, 0.0f, max.x), std::clamp(y, 0.0f, max.y)});
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    SetScrollOffset({ScrollOffset().x, MaxScrollOffset().y * std::clamp(t, 0.0f, 1.0f)});
}

// OnDrag works from this start and the whole movement since the press, rather than adding up
// deltas.
void ScrollView::OnBeginDrag(const PointerEventData&) { _dragStart = ScrollOffset(); }

void ScrollView::OnDrag(const PointerEventData& data) {
    const Vec2 moved = data.position - data.pressPosition;
    // Dragging up reveals what is below: the offset grows; dragging left reveals the right side.
    SetScrollOffset({_dragStart.x - moved.x, _dragStart.y + moved.y});
}

} // namespace Engine
