#pragma once
#include "core/Vec2.hpp"
#include "render/TextStyle.hpp"
#include "ui/UiRect.hpp"
#include <memory>
#include <string>

namespace Engine {
class Image;
class Label;
class Node;
class Sprite;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;

// The shared look of the screens, built from the generated interface kit: panels, buttons,
// localized labels and the popup frame (canvas, dimming cover, panel).
class UIKit {
public:
    static constexpr Engine::Color Cream = Engine::Color::Rgb255(255, 244, 220);
    static constexpr Engine::Color Ink = Engine::Color::Rgb255(26, 17, 34);
    static constexpr Engine::Color Gold = Engine::Color::Rgb255(255, 214, 122);
    // Labels over kit art are outlined in ink, slightly see-through.
    static constexpr Engine::Color InkOutline{Ink.r, Ink.g, Ink.b, 0.9f};

    static std::shared_ptr<Engine::Sprite> Sprite(const std::string& path);
    // "Sprites/UIs/Common/<name>".
    static std::shared_ptr<Engine::Sprite> Common(const std::string& name);

    // A label that shows a text key (empty: no key yet).
    static Localizer& Text(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                           const std::string& lkey, float size, Engine::Color color = Cream);
    // A label for a value the code writes (no text key), outlined in ink; it starts empty.
    static Engine::Label& Value(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                                float size, Engine::Color color,
                                Engine::TextAlign align = Engine::TextAlign::Center);
    // A bold gold number, outlined in ink; it starts at "0".
    static Engine::Label& Number(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                                 float size, Engine::TextAlign align = Engine::TextAlign::Center);
    // A kit image ("Close", "Panel" ...) that is the body of a UIButton; no caption.
    static UIButton& ImageButton(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                                 const std::string& sprite);
    // A kit button ("Button_Orange" ...) with a UIButton and a localized caption "LBL_<name>".
    static UIButton& Button(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                            const std::string& sprite, const std::string& lkey,
                            Localizer** caption = nullptr);
    // A popup's title: the ribbon "IMG_Ribbon" at the panel's top with the bold caption "LBL_Title".
    static Localizer& Title(Engine::UiBuilder& ui, const std::string& lkey, float top = 46.0f,
                            Engine::Vec2 size = {760.0f, 150.0f});
    // The round close button "BTN_Close" in the panel's top-right corner.
    static UIButton& CloseButton(Engine::UiBuilder& ui);

    struct PopupFrame {
        Engine::Node* root = nullptr;
        Engine::Image* cover = nullptr; // full-screen dim with a toolkit button
        Engine::Node* panel = nullptr;
    };
    // A popup's canvas with its cover and a centred panel; the caller adds the popup component to root.
    static PopupFrame Popup(Engine::Node& parent, const std::string& name, Engine::Vec2 panelSize);
};

} // namespace Brimhold::UI
