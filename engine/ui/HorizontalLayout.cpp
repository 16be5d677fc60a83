#include "ui/HorizontalLayout.hpp"
#include "scene/Node.hpp"
#include "ui/RectTransform.hpp"

namespace Engine {

void HorizontalLayout::Apply() {
    auto* self = GetNode().GetComponent<RectTransform>();
    if (!self) return;
    const auto children = LayoutChildren();
    const Padding& pad = GetPadding();
    Vec2 size = self->LocalSize();
    const float innerHeight = size.y - pad.top - pad.bottom;
    std::vector<Vec2> sizes;
    float total = 0.0f;
    for (auto* child : children) {
        Vec2 s = child->LocalSize();
        if (_controlChildHeight) s.y = innerHeight;
        sizes.push_back(s);
        total += s.x;
    }
    if (!children.empty()) total += Spacing() * static_cast<float>(children.size() - 1);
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
