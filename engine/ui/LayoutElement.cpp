#include "ui/LayoutElement.hpp"
#include <cmath>

namespace Engine {

void LayoutElement::SetFlexibleWidth(float width) {
    _flexibleWidth = std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

} // namespace Engine
