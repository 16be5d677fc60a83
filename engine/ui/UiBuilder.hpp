#pragma once
#include "core/Vec2.hpp"
#include "render/TextStyle.hpp"
#include "ui/UiRect.hpp"
#include <memory>
#include <string>

namespace Engine {

class Node;
class Sprite;

// Builds UI nodes in code under one parent. Every node it makes has a RectTransform; the
// methods return the new node, whose components the caller then reaches as usual.
// For screens laid out as a column, BeginColumn and Row keep a running position from the top:
//
//   UiBuilder ui(panel);
//   ui.BeginColumn(40, 24, 60);
//   ui.Label("TXT_Title", ui.Row(90), "대장간", 64);
//   Node& forge = ui.Button("BTN_Forge", ui.Row(160), buttonSprite, "제작");
class UiBuilder {
public:
    struct Defaults {
        float fontSize = 44.0f;
        Color textColor{};
        float outlineWidth = 2.0f; // a thin dark outline keeps text readable over art
        Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
        Color buttonColor = Color::Rgb255(70, 92, 140);
    };

    explicit UiBuilder(Node& parent);

    Node& Parent() const { return *_parent; }
    // A builder for another parent with the same defaults.
    UiBuilder Under(Node& parent) const;
    Defaults& GetDefaults() { return _defaults; }

    // A screen-space canvas node under `parent`.
    static Node& Canvas(Node& parent, std::string name, int sortingOrder = 0);

    Node& Empty(std::string name, const UiRect& rect);
    // A backdrop that catches pointers (so what lies beneath is not tapped through it).
    Node& Panel(std::string name, const UiRect& rect, Color color, std::shared_ptr<Sprite> sprite = nullptr);
    Node& Image(std::string name, const UiRect& rect, std::shared_ptr<Sprite> sprite,
                Color tint = Color::White());
    Node& Image(std::string name, const UiRect& rect, Color color);
    // size <= 0 takes the default font size.
    Node& Label(std::string name, const UiRect& rect, std::string text, float size = 0.0f,
                Color color = Color::White(), TextAlign align = TextAlign::Center);
    // A button with an Image and, when `caption` is not empty, a child Label named "Label".
    Node& Button(std::string name, const UiRect& rect, std::shared_ptr<Sprite> sprite, std::string caption);
    Node& Button(std::string name, const UiRect& rect, Color color, std::string caption);
    // A clipped, vertically scrolling viewport with a child "Content" (a fitting VerticalLayout).
    Node& ScrollView(std::string name, const UiRect& rect, float spacing = 0.0f);
    // A slider with a background, a child "Fill" image and a 0..1 range.
    Node& Slider(std::string name, const UiRect& rect, Color background, Color fill);

    // --- running column
    // Rows start `top` below the parent's top edge, `gap` apart, inset `side` on both sides.
    UiBuilder& BeginColumn(float top, float gap = 0.0f, float side = 0.0f);
    // The next row: `height` tall, full width less the side insets; moves the cursor down.
    UiRect Row(float height);
    // Moves the cursor down without making a row.
    void Skip(float height) { _cursor += height; }
    float Cursor() const { return _cursor; }

private:
    Node& Make(std::string name, const UiRect& rect) const;
    Node& MakeButton(std::string name, const UiRect& rect, std::shared_ptr<Sprite> sprite, Color color,
                     std::string caption);

    Node* _parent;
    Defaults _defaults;
    float _cursor = 0.0f;
    float _gap = 0.0f;
    float _side = 0.0f;
};

} // namespace Engine
