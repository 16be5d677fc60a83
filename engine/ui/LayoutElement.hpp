#pragma once
#include "scene/Component.hpp"

namespace Engine {

// A child's say in its layout. In a HorizontalLayout, children with a flexible width share the
// width the others leave free in proportion to their FlexibleWidth (their own width is ignored);
// a child with FlexibleWidth 0 keeps its size.
class LayoutElement : public Component {
public:
    float FlexibleWidth() const { return _flexibleWidth; }
    // Negative and non-finite values count as 0.
    void SetFlexibleWidth(float width);

private:
    float _flexibleWidth = 0.0f;
};

} // namespace Engine
