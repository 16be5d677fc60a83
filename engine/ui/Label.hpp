#pragma once
#include "render/TextStyle.hpp"
#include "ui/Graphic.hpp"
#include <string>
#include <string_view>

namespace Engine {

// Text in the node's rect: wrapped at the rect's width, aligned inside it, with the rich-text
// subset and an optional outline. Its colour is the style's base colour. The rasterised text is
// cached by content, so a label that does not change costs one texture draw a frame.
// Labels are not raycast targets unless asked, so a button's caption never steals its taps.
class Label : public Graphic {
public:
    Label() : Graphic(false) {}

    const std::string& Text() const { return _text; }
    // Unchanged text is left alone; a changed one is copied into the kept string's storage.
    void SetText(std::string_view text) {
        if (_text != text) _text.assign(text);
    }

    float FontSize() const { return _style.size; }
    void SetFontSize(float size) {
        if (size > 0.0f) _style.size = size;
    }
    bool Bold() const { return _style.bold; }
    void SetBold(bool bold) { _style.bold = bold; }
    TextAlign Alignment() const { return _style.align; }
    void SetAlignment(TextAlign align) { _style.align = align; }
    TextVerticalAlign VerticalAlignment() const { return _style.verticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign align) { _style.verticalAlign = align; }
    bool RichText() const { return _style.richText; }
    void SetRichText(bool rich) { _style.richText = rich; }
    bool Wrap() const { return _style.wrap; }
    void SetWrap(bool wrap) { _style.wrap = wrap; }
    float LineSpacing() const { return _style.lineSpacing; }
    void SetLineSpacing(float spacing) {
        if (spacing > 0.0f) _style.lineSpacing = spacing;
    }
    float OutlineWidth() const { return _style.outlineWidth; }
    Color OutlineColor() const { return _style.outlineColor; }
    void SetOutline(float width, Color color = {0.0f, 0.0f, 0.0f, 0.85f});

    // The whole style; its colour is kept in step with GetColor().
    TextStyle Style() const;
    void SetStyle(const TextStyle& style);

    void Draw(DrawContext& context, const DrawArgs& args) override;

private:
    std::string _text;
    TextStyle _style;
};

} // namespace Engine
