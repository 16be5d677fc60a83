/*
 * Copies the stored anchor, position and size into a RectTransform.
 */
#include "ui/UiRect.hpp"
#include "ui/RectTransform.hpp"

namespace Engine {

void UiRect::ApplyTo(RectTransform& rect) const { rect.Set(anchor, position, size); }

} // namespace Engine
