/*
 * Draws text whose colour is held by the Graphic base, so Style and SetStyle carry it across to
 * and from the text style.
 */
#include "ui/Label.hpp"
#include "render/DrawContext.hpp"

namespace Engine {

void Label::SetOutline(float width, Color color) {
    // Negative and NaN widths both fail the comparison and become 0.
    _style.outlineWidth = width > 0.0f ? width : 0.0f;
    _style.outlineColor = color;
}

TextStyle Label::Style() const {
    TextStyle style = _style;
    style.color = GetColor();
    return style;
}

void Label::SetStyle(const TextStyle& style) {
    _style = style;
    SetColor(style.color);
}

void Label::Draw(DrawContext& context, const DrawArgs& args) {
    if (_text.empty()) return;
    context.DrawText(_text, Style(), TextDraw{args.rect, args.alpha, args.unitScale, args.zoom});
}

} // namespace Engine
