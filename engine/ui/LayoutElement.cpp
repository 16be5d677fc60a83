/*
 * Stores a child's flexible width and marks the parent node's layout for another pass only when it
 * changes.
 */
#include "ui/LayoutElement.hpp"
#include "ui/LayoutInvalidation.hpp"
#include <cmath>

namespace Engine {

void LayoutElement::SetFlexibleWidth(float width) {
    const float flexible = std::isfinite(width) && width > 0.0f ? width : 0.0f;
    if (LayoutInvalidation::Assign(_flexibleWidth, flexible)) LayoutInvalidation::PlacementChanged(*this);
}

} // namespace Engine
