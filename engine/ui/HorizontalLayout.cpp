/*
 * Lays out a row in three passes: measure the children, settle the widths of flexible ones, then
 * place them from left to right. The running total must end up as the full row width with gaps,
 * since both fitting and alignment are computed from it.
 */
#include "ui/HorizontalLayout.hpp"
#include "scene/Node.hpp"
#include "ui/LayoutElement.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>

namespace Engine {

namespace {

float FlexOf(const RectTransform& child) {
    const auto* element = child.GetNode().GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() ? element->FlexibleWidth() : 0.0f;
}

} // namespace

void HorizontalLayout::Apply() {
    auto* self = GetNode().GetComponent<RectTransform>();
    if (!self) return;
    const auto& children = LayoutChildren();
    const Padding& pad = GetPadding();
    const RectTransform::Frame frame = RectTransform::FrameOf(GetNode(), false);
    Vec2 size = frame.rect.Size();
    const float innerHeight = size.y - pad.top - pad.bottom;
    auto& sizes = _sizes;
    auto& flex = _flex;
    // Clearing keeps the capacity, so later layouts of a similar size need not allocate.
    sizes.clear();
    flex.clear();
    float fixed = 0.0f, flexTotal = 0.0f;
    for (auto* child : children) {
        Vec2 s = SizeIn(*child, frame);
        if (_controlChildHeight) s.y = innerHeight;
        sizes.push_back(s);
        flex.push_back(FlexOf(*child));
        flexTotal += flex.back();
        // A flexible child's own width is left out here, as it may be replaced below.
        if (flex.back() <= 0.0f) fixed += s.x;
    }
    const float gaps = children.empty() ? 0.0f : Spacing() * static_cast<float>(children.size() - 1);
    float total = fixed + gaps;
    // With inner width 400, fixed widths of 100 and gaps of 20, 280 is free, and flex values 1 and
    // 3 receive 70 and 210.
    if (flexTotal > 0.0f && !FitContent()) {
        // Flexible children fill what is left, so the row spans the inner width exactly.
        const float free = std::max(0.0f, size.x - pad.left - pad.right - total);
        for (std::size_t i = 0; i < children.size(); ++i)
            if (flex[i] > 0.0f) sizes[i].x = free * flex[i] / flexTotal;
        total += free;
    } else {
        // A row that fits its content has no spare width to share, so flexible children count at
        // their measured width.
        for (std::size_t i = 0; i < children.size(); ++i)
            if (flex[i] > 0.0f) total += sizes[i].x;
    }
    if (FitContent()) {
        size.x = total + pad.left + pad.right;
        self->SetLocalSize(size);
    }
    float x = pad.left + (size.x - pad.left - pad.right - total) * AlignX();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float y = pad.top + (innerHeight - sizes[i].y) * AlignY();
        Place(*children[i], {x, y}, sizes[i]);
        x += sizes[i].x + Spacing();
    }
}

} // namespace Engine
