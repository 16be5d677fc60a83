/*
 * Measures the children first, then optionally fits its own height, then places them downwards.
 */
#include "ui/VerticalLayout.hpp"
#include "scene/Node.hpp"
#include "ui/RectTransform.hpp"

namespace Engine {

void VerticalLayout::Apply() {
    auto* self = GetNode().GetComponent<RectTransform>();
    if (!self) return;
    const auto& children = LayoutChildren();
    const Padding& pad = GetPadding();
    const RectTransform::Frame frame = RectTransform::FrameOf(GetNode(), false);
    Vec2 size = frame.rect.Size();
    const float innerWidth = size.x - pad.left - pad.right;
    auto& sizes = _sizes;
    sizes.clear();
    float total = 0.0f;
    for (auto* child : children) {
        Vec2 s = SizeIn(*child, frame);
        if (_controlChildWidth) s.x = innerWidth;
        sizes.push_back(s);
        total += s.y;
    }
    // The empty check matters: size() - 1 is unsigned and would wrap to a huge count.
    if (!children.empty()) total += Spacing() * static_cast<float>(children.size() - 1);
    if (FitContent()) {
        size.y = total + pad.top + pad.bottom;
        self->SetLocalSize(size);
    }
    // Spare height is shared out by AlignY: height 300, padding 10 and 10, total 200 and AlignY
    // 0.5 give 10 + 80 * 0.5 = 50. After fitting, nothing is spare and y is pad.top.
    float y = pad.top + (size.y - pad.top - pad.bottom - total) * AlignY();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float x = pad.left + (innerWidth - sizes[i].x) * AlignX();
        Place(*children[i], {x, y}, sizes[i]);
        y += sizes[i].y + Spacing();
    }
}

} // namespace Engine
