#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include "task/Task.hpp"

namespace Engine {
class Node;
}

namespace Brimhold {
class MenuSystem;
}

namespace Brimhold::UI {

class ConfirmPopup;
class ToggleSlider;
class UIButton;

// The player's four settings, each written as it changes; the frame-rate and language entries
// (shown, without behaviour); the review, support and privacy-policy links; and the data reset,
// which forgets every save and quits.
class MenuPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "MenuPopup";

    static Engine::Node& Build(Engine::Node& parent);

    void OpenInitConfirm();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void BindSliders();
    void BindButtons();
    // Deletes every save record and the save folder, closes the confirmation, then quits one
    // frame later. Touches no screen after the close: the process is ending.
    static Engine::Task<void> InitDataAsync(ConfirmPopup* confirmation);

    ToggleSlider* _bgm = nullptr;
    ToggleSlider* _sfx = nullptr;
    ToggleSlider* _haptic = nullptr;
    ToggleSlider* _notification = nullptr;
    UIButton* _BTN_FPS = nullptr;
    UIButton* _BTN_Review = nullptr;
    UIButton* _BTN_Language = nullptr;
    UIButton* _BTN_Support = nullptr;
    UIButton* _BTN_PrivacyPolicy = nullptr;
    UIButton* _BTN_Init = nullptr;
    UIButton* _BTN_Close = nullptr;
    MenuSystem* _menu = nullptr;
};

} // namespace Brimhold::UI
