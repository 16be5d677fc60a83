/*
 * Builds a button node with a face image, an icon inside it and, when a caption key is given, a
 * bold localized label, and returns pointers to these parts.
 */
#include "UIs/Scene/HudButton.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

HudButton::Made HudButton::Build(Engine::UiBuilder& ui, const std::string& name, const Engine::UiRect& rect,
                                 const std::string& iconPath, const std::string& captionKey,
                                 const std::string& face) {
    Made made;
    Engine::Node& node = ui.Image(name, rect, UIKit::Common(face));
    made.button = &node.AddComponent<UIButton>();
    made.button->SetBody(node.GetComponent<Engine::Image>());
    Engine::UiBuilder inside = ui.Under(node);
    Engine::Node& icon =
        inside.Image("IMG_Icon", Engine::UiRect::Inset(14, 12, 14, 16), UIKit::Sprite(iconPath));
    made.icon = icon.GetComponent<Engine::Image>();
    made.icon->SetPreserveAspect(true);
    // The icon lies over the face and must not catch the pointer in the button's place.
    made.icon->SetRaycastTarget(false);
    // Without a key made.caption stays null, so callers must allow for that. The label is 60 wider
    // than the button: a width of 110 gives a caption of 170.
    if (!captionKey.empty()) {
        made.caption =
            &UIKit::Text(inside, "LBL_Caption",
                         Engine::UiRect::At(Engine::Anchor::BottomCenter, {0, -14}, {rect.size.x + 60, 40}),
                         captionKey, 30, Engine::Color::White());
        made.caption->GetNode().GetComponent<Engine::Label>()->SetBold(true);
    }
    return made;
}

} // namespace Brimhold::UI
