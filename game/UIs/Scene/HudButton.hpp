#pragma once
#include "ui/UiRect.hpp"
#include <string>

namespace Engine {
class Image;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;

// The HUD's round icon buttons: a kit button face with an icon ("Sprites/UIs/Hud/<icon>" or any
// sprite path) and an optional caption under it.
class HudButton {
public:
    struct Made {
        UIButton* button = nullptr;
        Engine::Image* icon = nullptr;
        Localizer* caption = nullptr;
    };
    static Made Build(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                      const std::string& iconPath, const std::string& captionKey = "",
                      const std::string& face = "Button_Round_Blue");
};

} // namespace Brimhold::UI
