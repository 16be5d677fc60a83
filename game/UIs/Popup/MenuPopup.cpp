/*
 * Builds the settings menu and connects it to MenuSystem. Build creates the rows and buttons and
 * stores pointers to them in the popup; OnAwake then fetches the system, loads the current
 * settings into the sliders and subscribes the handlers, skipping a control whose pointer is null.
 * OnDestroy clears those subscriptions again, since several handlers point back at this popup. The
 * data reset takes a separate path: a confirmation popup first, then a task that deletes the saves
 * and asks the application to quit.
 */
#include "UIs/Popup/MenuPopup.hpp"
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/ToggleSlider.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "app/Application.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

constexpr float RowHeight = 120.0f;
constexpr float RowGap = 16.0f;

// Negative y runs down from the top edge. The step is 136 (height plus gap), so index 0 gives -210
// and index 5 gives -890.
float RowTop(int index) { return -(210.0f + index * (RowHeight + RowGap)); }

// Makes the shared part of a line, the dark panel with its caption on the left, and returns the
// panel so that the caller can put its own control on the right.
Engine::Node& Row(Engine::UiBuilder& ui, const std::string& name, int index, const std::string& lkey) {
    Engine::Node& row = ui.Image(name, UiRect::At(Anchor::TopCenter, {0, RowTop(index)}, {820, RowHeight}),
                                 UIKit::Common("PanelDark"));
    Engine::UiBuilder inRow = ui.Under(row);
    Localizer& label =
        UIKit::Text(inRow, "LBL_Label", UiRect::At(Anchor::MiddleLeft, {40, 0}, {440, 90}), lkey, 46);
    // UIKit::Text returns the Localizer, so the label has to be fetched from the same node. The
    // result is used unchecked, so that node must carry a Label.
    label.GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    return row;
}

// A track with a round handle that slides left (off) and right (on).
ToggleSlider& Slider(Engine::UiBuilder& ui, const std::string& name, int index, const std::string& lkey) {
    Engine::Node& row = Row(ui, name, index, lkey);
    Engine::UiBuilder in = ui.Under(row);
    Engine::Node& track = in.Image("IMG_Track", UiRect::At(Anchor::MiddleRight, {-40, 0}, {270, 84}),
                                   UIKit::Common("Bar_Back"));
    // The track stays inactive while the slider is added, so the slider has its handle before the
    // node goes live.
    track.SetActive(false);
    Engine::Node& handle = in.Under(track).Image("BTN_Handle", UiRect::At(Anchor::Center, {}, {104, 104}),
                                                 UIKit::Common("Button_Round_Blue"));
    // The button must be added before SetHandle below, which looks it up on the handle node.
    handle.AddComponent<Engine::Button>();
    auto& slider = track.AddComponent<ToggleSlider>();
    slider.SetHandle(handle.GetComponent<Engine::Button>());
    track.SetActive(true);
    return slider;
}

// A fixed entry: its button on the row's right shows a value that is no text key.
UIButton& Entry(Engine::UiBuilder& ui, const std::string& name, int index, const std::string& lkey,
                const std::string& value) {
    Engine::Node& row = Row(ui, "ROW_" + name, index, lkey);
    Engine::UiBuilder in = ui.Under(row);
    UIButton& button = UIKit::ImageButton(
        in, "BTN_" + name, UiRect::At(Anchor::MiddleRight, {-40, 0}, {270, 100}), "Button_Gray");
    // Uses the builder's plain Label because UIKit::Text would take the string as a text key.
    auto& label = *in.Under(button.GetNode())
                       .Label("LBL_Value", UiRect::Inset(16, 8, 16, 14), value, 44)
                       .GetComponent<Engine::Label>();
    label.SetBold(true);
    label.SetOutline(3.0f, UIKit::InkOutline);
    return button;
}

// A link button of the bottom block, three in a row.
UIButton& Link(Engine::UiBuilder& ui, const std::string& name, float x, const std::string& lkey) {
    // Filled in by the Button call through its last argument, which gives access to the caption
    // for the smaller font size.
    Localizer* caption = nullptr;
    UIButton& button =
        UIKit::Button(ui, "BTN_" + name, UiRect::At(Anchor::BottomCenter, {x, 230}, {270, 120}),
                      "Button_Blue", lkey, &caption);
    caption->GetNode().GetComponent<Engine::Label>()->SetFontSize(38);
    return button;
}

} // namespace

Engine::Node& MenuPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {920, 1560});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_menu");
    auto& popup = frame.root->AddComponent<MenuPopup>();
    popup._BTN_Close = &UIKit::CloseButton(ui);
    popup._bgm = &Slider(ui, "ROW_BGM", 0, "lkey_bgm");
    popup._sfx = &Slider(ui, "ROW_SFX", 1, "lkey_sfx");
    popup._haptic = &Slider(ui, "ROW_Haptic", 2, "lkey_haptic");
    popup._notification = &Slider(ui, "ROW_Notification", 3, "lkey_notification");
    popup._BTN_FPS = &Entry(ui, "FPS", 4, "lkey_fps", "60");
    // Built by hand instead of through Entry, because the caption of this button is a text key and
    // has to be localized.
    Engine::UiBuilder language = ui.Under(Row(ui, "ROW_Language", 5, "lkey_language"));
    popup._BTN_Language =
        &UIKit::Button(language, "BTN_Language", UiRect::At(Anchor::MiddleRight, {-40, 0}, {270, 100}),
                       "Button_Gray", "lkey_language_ko");
    popup._BTN_Review = &Link(ui, "Review", -290, "lkey_review");
    popup._BTN_Support = &Link(ui, "Support", 0, "lkey_support");
    popup._BTN_PrivacyPolicy = &Link(ui, "PrivacyPolicy", 290, "lkey_privacy_policy");
    popup._BTN_Init = &UIKit::Button(ui, "BTN_Init", UiRect::At(Anchor::BottomCenter, {0, 70}, {560, 130}),
                                     "Button_Red", "lkey_init");
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    return *frame.root;
}

void MenuPopup::OnAwake() {
    // Must come first: BindSliders reads the settings through this pointer, and both bind methods
    // hand it to their handlers.
    _menu = &SystemRegistry::Get<MenuSystem>();
    BindSliders();
    BindButtons();
}

// Pairs each slider with its current value and its setter, so one loop treats all four alike. A
// new setting needs a row here and an entry in the list in OnDestroy.
void MenuPopup::BindSliders() {
    struct Binding {
        ToggleSlider* slider;
        bool value;
        void (MenuSystem::*set)(bool);
    };
    const Binding bindings[] = {{_bgm, _menu->BGM(), &MenuSystem::SetBgm},
                                {_sfx, _menu->SFX(), &MenuSystem::SetSfx},
                                {_haptic, _menu->Haptic(), &MenuSystem::SetHaptic},
                                {_notification, _menu->Notification(), &MenuSystem::SetNotification}};
    for (const Binding& b : bindings) {
        if (!b.slider) continue;
        // The value is set before the handler is subscribed, so loading a setting cannot write it
        // back to MenuSystem.
        b.slider->SetValue(b.value);
        // Captures copies of the menu pointer and the setter, not the binding itself, because the
        // array is gone once this method returns.
        b.slider->OnValueChanged.Subscribe([menu = _menu, set = b.set](bool on) { (menu->*set)(on); });
    }
}

void MenuPopup::BindButtons() {
    // Frame rate and language are fixed: shown, not pressable.
    if (_BTN_FPS) _BTN_FPS->SetInteractable(false);
    if (_BTN_Language) _BTN_Language->SetInteractable(false);
    // The link handlers capture this pointer instead of the popup. The support and privacy
    // addresses are asked for at the press, not when the handler is bound.
    const MenuSystem* menu = _menu;
    if (_BTN_Review)
        _BTN_Review->OnButtonReleased.Subscribe([] { MenuSystem::OpenUrl(MenuSystem::ReviewUrl); });
    if (_BTN_Support)
        _BTN_Support->OnButtonReleased.Subscribe([menu] { MenuSystem::OpenUrl(menu->SupportUrl()); });
    if (_BTN_PrivacyPolicy)
        _BTN_PrivacyPolicy->OnButtonReleased.Subscribe(
            [menu] { MenuSystem::OpenUrl(menu->PrivacyPolicyUrl()); });
    if (_BTN_Init) _BTN_Init->OnButtonReleased.Subscribe([this] { OpenInitConfirm(); });
    if (_BTN_Close) _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

void MenuPopup::OnDestroy() {
    // The frame-rate and language buttons are left out because nothing is subscribed to them.
    for (UIButton* button : {_BTN_Review, _BTN_Support, _BTN_PrivacyPolicy, _BTN_Init, _BTN_Close})
        if (button) button->ClearReleasedEvent();
    for (ToggleSlider* slider : {_bgm, _sfx, _haptic, _notification})
        if (slider) slider->OnValueChanged.Clear();
}

void MenuPopup::OpenInitConfirm() {
    auto* confirm = SystemRegistry::Get<UISystem>().OpenPopup<ConfirmPopup>();
    // Without a confirmation on screen the reset does not start.
    if (!confirm) return;
    // Both callbacks look the confirmation up again when they run, and do nothing if it is no
    // longer there.
    Engine::Ref<ConfirmPopup> popup(confirm);
    confirm->Init(
        "lkey_init", "lkey_init_confirmation_text", "lkey_init",
        [popup] {
            // Nobody waits for the task, so it is let go with Forget and runs to its end by
            // itself.
            if (auto* p = popup.Get()) InitDataAsync(p).Forget();
        },
        "lkey_cancel",
        [popup] {
            if (auto* p = popup.Get()) p->ClosePopupUI();
        });
}

// Static, so it does not depend on this menu still existing after the wait. The confirmation
// pointer is last used before the suspension and need not survive it.
Engine::Task<void> MenuPopup::InitDataAsync(ConfirmPopup* confirmation) {
    SystemRegistry::Get<SaveLoadSystem>().DeleteAll();
    confirmation->ClosePopupUI();
    co_await Engine::NextFrame();
    Engine::Application::Current().RequestQuit();
}

} // namespace Brimhold::UI
