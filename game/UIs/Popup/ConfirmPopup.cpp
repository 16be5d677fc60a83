/*
 * Lays out a question with two buttons and leaves its content to the caller. Build creates the
 * widgets with empty texts, and Init then supplies the four localization keys and connects the two
 * actions, so Init has to follow Build before the popup is of use.
 */
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

Engine::Node& ConfirmPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {900, 720});
    Engine::UiBuilder ui(*frame.panel);
    Localizer& title = UIKit::Title(ui, "");
    // The lower inset of 240 keeps the text clear of the buttons, which reach up to 70 + 140 =
    // 210.
    Localizer& comment = UIKit::Text(ui, "LBL_Comment", UiRect::Inset(70, 170, 70, 240), "", 50, UIKit::Ink);
    comment.GetNode().GetComponent<Engine::Label>()->SetOutline(0.0f);
    // Filled in by UIKit::Button below, so that Init can later set the button texts.
    Localizer* cancelText = nullptr;
    Localizer* confirmText = nullptr;
    UIButton& cancel =
        UIKit::Button(ui, "BTN_Cancel", UiRect::At(Anchor::BottomCenter, {-200, 70}, {340, 140}),
                      "Button_Gray", "", &cancelText);
    UIButton& confirm =
        UIKit::Button(ui, "BTN_Confirm", UiRect::At(Anchor::BottomCenter, {200, 70}, {340, 140}),
                      "Button_Orange", "", &confirmText);
    auto& popup = frame.root->AddComponent<ConfirmPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._LBL_Title = &title;
    popup._LBL_Comment = &comment;
    popup._LBL_Confirm = confirmText;
    popup._LBL_Cancel = cancelText;
    popup._BTN_Confirm = &confirm;
    popup._BTN_Cancel = &cancel;
    return *frame.root;
}

void ConfirmPopup::Init(const std::string& title, const std::string& comment, const std::string& confirm,
                        std::function<void()> confirmAction, const std::string& cancel,
                        std::function<void()> cancelAction) {
    _LBL_Title->SetLKey(title);
    _LBL_Comment->SetLKey(comment);
    _LBL_Confirm->SetLKey(confirm);
    _LBL_Cancel->SetLKey(cancel);
    // An empty std::function throws when called, so it is not subscribed; a button without an
    // action simply has no handler from here. The actions are taken by value and moved on, which
    // spares a copy of whatever they capture.
    if (confirmAction) _BTN_Confirm->OnButtonReleased.Subscribe(std::move(confirmAction));
    if (cancelAction) _BTN_Cancel->OnButtonReleased.Subscribe(std::move(cancelAction));
}

} // namespace Brimhold::UI
