/*
 * Builds a toast with a single localized label and passes message keys to it; the timing and the
 * closing come from UIToast.
 */
#include "UIs/Toast/ToastBase.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

Engine::Node& ToastBase::Build(Engine::Node& parent) {
    Engine::Node& root = Engine::UiBuilder::Canvas(parent, TypeName, 100);
    Engine::UiBuilder ui(root);
    // Messages sit in the upper third, clear of the HUD's buttons; they never catch a tap.
    Engine::Node& panel =
        ui.Image("RECT_Panel", Engine::UiRect::At(Engine::Anchor::Center, {0, 520}, {940, 170}),
                 UIKit::Common("Toast"), Engine::Color{1, 1, 1, 0.96f});
    panel.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::UiBuilder inPanel = ui.Under(panel);
    Localizer& text =
        UIKit::Text(inPanel, "LBL_Text", Engine::UiRect::Inset(40, 16, 40, 16), "", 46, UIKit::Cream);
    auto& toast = root.AddComponent<ToastBase>();
    // The base class scales this panel; without it, the whole canvas node would be scaled instead.
    toast.SetPanel(&panel);
    toast._LBL_Text = &text;
    return root;
}

// The label starts out empty, so a message appears only after this call. With no label set, the
// call does nothing.
void ToastBase::SetText(const std::string& text, std::vector<std::string> param) {
    if (_LBL_Text) _LBL_Text->SetLKey(text, std::move(param));
}

} // namespace Brimhold::UI
