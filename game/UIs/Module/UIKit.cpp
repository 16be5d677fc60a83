/*
 * Assembles interface parts from nodes made by a UiBuilder, adding or fetching the components and
 * returning the one the caller goes on to use. Larger parts rest on smaller ones: Button is an
 * ImageButton with a Text caption, CloseButton is a Button, and Title is a ribbon with Text on it.
 * The class keeps no state, so the nodes hold the whole result.
 */
#include "UIs/Module/UIKit.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

std::shared_ptr<Engine::Sprite> UIKit::Sprite(const std::string& path) {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path);
}

std::shared_ptr<Engine::Sprite> UIKit::Common(const std::string& name) {
    return Sprite("Sprites/UIs/Common/" + name);
}

Localizer& UIKit::Text(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                       const std::string& lkey, float size, Engine::Color color) {
    Engine::Node& node = ui.Label(name, rect, "", size, color);
    auto* label = node.GetComponent<Engine::Label>();
    label->SetOutline(3.0f, InkOutline);
    label->SetRichText(true);
    auto& localizer = node.AddComponent<Localizer>();
    // With an empty key the Localizer is still attached, so the caller can give it a key later
    // through the returned reference.
    if (!lkey.empty()) localizer.SetLKey(lkey);
    return localizer;
}

Engine::Label& UIKit::Value(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                            float size, Engine::Color color, Engine::TextAlign align) {
    // No Localizer is added here, so the text is whatever the caller sets on the returned label.
    auto& label = *ui.Label(name, rect, "", size, color, align).GetComponent<Engine::Label>();
    label.SetOutline(3.0f, InkOutline);
    return label;
}

Engine::Label& UIKit::Number(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                             float size, Engine::TextAlign align) {
    auto& label = *ui.Label(name, rect, "0", size, Gold, align).GetComponent<Engine::Label>();
    label.SetBold(true);
    label.SetOutline(3.0f, InkOutline);
    return label;
}

UIButton& UIKit::ImageButton(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                             const std::string& sprite) {
    Engine::Node& node = ui.Image(name, rect, Common(sprite));
    auto& button = node.AddComponent<UIButton>();
    // Image and button share one node, so the area that is tinted, scaled and tested for a release
    // is the image itself.
    button.SetBody(node.GetComponent<Engine::Image>());
    return button;
}

UIButton& UIKit::Button(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                        const std::string& sprite, const std::string& lkey, Localizer** caption) {
    UIButton& button = ImageButton(ui, name, rect, sprite);
    // A builder rooted at the button's node makes the caption its child, so it scales with the
    // button during a press.
    Engine::UiBuilder inside = ui.Under(button.GetNode());
    Localizer& text =
        Text(inside, "LBL_" + name, Engine::UiRect::Inset(16, 8, 16, 14), lkey, 50, Engine::Color::White());
    text.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    // The caption is made whether or not the caller asks for it; the pointer just hands it out for
    // later changes.
    if (caption) *caption = &text;
    return button;
}

Localizer& UIKit::Title(Engine::UiBuilder& ui, const std::string& lkey, float top, Engine::Vec2 size) {
    Engine::Node& ribbon = ui.Image(
        "IMG_Ribbon", Engine::UiRect::At(Engine::Anchor::TopCenter, {0, top}, size), Common("Ribbon"));
    Engine::UiBuilder onRibbon = ui.Under(ribbon);
    Localizer& title =
        Text(onRibbon, "LBL_Title", Engine::UiRect::Inset(60, 18, 60, 44), lkey, 62, Engine::Color::White());
    title.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    return title;
}

UIButton& UIKit::CloseButton(Engine::UiBuilder& ui) {
    // The empty key still creates a caption node, named "LBL_BTN_Close", but gives it no text key.
    return Button(ui, "BTN_Close", Engine::UiRect::At(Engine::Anchor::TopRight, {-30, -30}, {110, 110}),
                  "Close", "");
}

UIKit::PopupFrame UIKit::Popup(Engine::Node& parent, const std::string& name, Engine::Vec2 panelSize) {
    PopupFrame frame;
    frame.root = &Engine::UiBuilder::Canvas(parent, name, 10);
    Engine::UiBuilder ui(*frame.root);
    Engine::Node& cover =
        ui.Image("IMG_Cover", Engine::UiRect::Fill(), Engine::Color{0.02f, 0.02f, 0.06f, 0.72f});
    // A press scale of 1 keeps the full-screen cover from shrinking when pressed. No click
    // listener is added here; the caller can reach the node through frame.cover.
    cover.AddComponent<Engine::Button>().SetPressScale(1.0f);
    frame.cover = cover.GetComponent<Engine::Image>();
    frame.panel =
        &ui.Image("RECT_Panel", Engine::UiRect::At(Engine::Anchor::Center, {}, panelSize), Common("Panel"));
    return frame;
}

} // namespace Brimhold::UI
