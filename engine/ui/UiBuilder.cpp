/*
 * Assembles UI widgets in code by adding child nodes and giving them components. Panels, labels
 * and empty nodes start in Make, which attaches and sizes a RectTransform; images, buttons, scroll
 * views and sliders are built on top of Panel, and their inner parts come from a second builder
 * made by Under. Column state (_cursor, _gap, _side) lives in the builder, so BeginColumn has to
 * run before the Row calls that depend on it.
 */
#include "ui/UiBuilder.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/ScrollView.hpp"
#include "ui/Slider.hpp"
#include "ui/VerticalLayout.hpp"

namespace Engine {

UiBuilder::UiBuilder(Node& parent) : _parent(&parent) {}

UiBuilder UiBuilder::Under(Node& parent) const {
    UiBuilder builder(parent);
    // Only the defaults carry over; the new builder's column state starts at zero. Later edits to
    // either builder's defaults don't reach the other.
    builder._defaults = _defaults;
    return builder;
}

Node& UiBuilder::Canvas(Node& parent, std::string name, int sortingOrder) {
    Node& node = parent.AddChild(std::move(name));
    node.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    return node;
}

Node& UiBuilder::Make(std::string name, const UiRect& rect) const {
    Node& node = _parent->AddChild(std::move(name));
    rect.ApplyTo(node.AddComponent<RectTransform>());
    return node;
}

Node& UiBuilder::Empty(std::string name, const UiRect& rect) { return Make(std::move(name), rect); }

Node& UiBuilder::Panel(std::string name, const UiRect& rect, Color color, std::shared_ptr<Sprite> sprite) {
    Node& node = Make(std::move(name), rect);
    // The Engine:: prefix is required, since inside this class plain Image names the member
    // function.
    auto& image = node.AddComponent<Engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return node;
}

Node& UiBuilder::Image(std::string name, const UiRect& rect, std::shared_ptr<Sprite> sprite, Color tint) {
    return Panel(std::move(name), rect, tint, std::move(sprite));
}

Node& UiBuilder::Image(std::string name, const UiRect& rect, Color color) {
    return Panel(std::move(name), rect, color, nullptr);
}

Node& UiBuilder::Label(std::string name, const UiRect& rect, std::string text, float size, Color color,
                       TextAlign align) {
    Node& node = Make(std::move(name), rect);
    auto& label = node.AddComponent<Engine::Label>();
    label.SetText(std::move(text));
    // A size of 0 or less falls back to the default, so 0 gives 44 unless the defaults were
    // changed.
    label.SetFontSize(size > 0.0f ? size : _defaults.fontSize);
    label.SetColor(color);
    label.SetAlignment(align);
    label.SetOutline(_defaults.outlineWidth, _defaults.outlineColor);
    return node;
}

Node& UiBuilder::MakeButton(std::string name, const UiRect& rect, std::shared_ptr<Sprite> sprite, Color color,
                            std::string caption) {
    Node& node = Panel(std::move(name), rect, color, std::move(sprite));
    node.AddComponent<Engine::Button>();
    // An empty caption creates no child at all, so code looking for "Label" must expect it to be
    // missing.
    if (!caption.empty())
        Under(node).Label("Label", UiRect::Fill(), std::move(caption), 0.0f, _defaults.textColor);
    return node;
}

Node& UiBuilder::Button(std::string name, const UiRect& rect, std::shared_ptr<Sprite> sprite,
                        std::string caption) {
    return MakeButton(std::move(name), rect, std::move(sprite), Color::White(), std::move(caption));
}

Node& UiBuilder::Button(std::string name, const UiRect& rect, Color color, std::string caption) {
    return MakeButton(std::move(name), rect, nullptr, color, std::move(caption));
}

Node& UiBuilder::ScrollView(std::string name, const UiRect& rect, float spacing) {
    // A clear image makes the empty parts of the viewport catch drags too.
    Node& view = Panel(std::move(name), rect, Color::Clear());
    view.AddComponent<RectMask>();
    // Zero extra width on a stretched axis matches the viewport's width; the zero height is
    // replaced once the fitting layout runs.
    Node& content = Under(view).Empty("Content", UiRect::At(Anchor::TopStretch, {}, {0.0f, 0.0f}));
    auto& layout = content.AddComponent<VerticalLayout>();
    layout.SetControlChildWidth(true);
    layout.SetFitContent(true);
    layout.SetSpacing(spacing);
    view.AddComponent<Engine::ScrollView>().SetContent(content);
    return view;
}

Node& UiBuilder::Slider(std::string name, const UiRect& rect, Color background, Color fill) {
    Node& node = Panel(std::move(name), rect, background);
    Node& fillNode = Under(node).Image("Fill", UiRect::Fill(), fill);
    // The dereference holds because Panel, behind this Image overload, has just added the
    // component.
    auto& fillImage = *fillNode.GetComponent<Engine::Image>();
    fillImage.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    // Leaves the background, whose node carries the Slider, as the target for presses over the
    // filled part.
    fillImage.SetRaycastTarget(false);
    auto& slider = node.AddComponent<Engine::Slider>();
    slider.SetFill(&fillImage);
    return node;
}

UiBuilder& UiBuilder::BeginColumn(float top, float gap, float side) {
    _cursor = top;
    _gap = gap;
    _side = side;
    return *this;
}

UiRect UiBuilder::Row(float height) {
    // After BeginColumn(40, 24, 60), Row(90) gives y -40 and width -120, meaning 60 off each side,
    // and moves the cursor to 40 + 90 + 24 = 154.
    const UiRect rect = UiRect::At(Anchor::TopStretch, {0.0f, -_cursor}, {-2.0f * _side, height});
    _cursor += height + _gap;
    return rect;
}

} // namespace Engine
