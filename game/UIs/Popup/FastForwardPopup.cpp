/*
 * Offers a stage speed switch in exchange for a rewarded ad. Build lays out the panel and stores
 * both buttons in the component, and Awake ties them to Watch and to closing. Watch starts a
 * coroutine that nobody waits for; it shows the ad and then either raises a toast or flips the
 * speed and closes the popup.
 */
#include "UIs/Popup/FastForwardPopup.hpp"
#include "Core/@System/RewardedAdSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "task/Task.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// Holds only a weak handle: the popup may be gone when the ad ends, the speed switch is the stage's.
Engine::Task<void> WatchAsync(Engine::Ref<FastForwardPopup> popup) {
    const bool earned = co_await SystemRegistry::Get<RewardedAdSystem>().ShowRewardedAdAsync("stage_speed");
    // An ad that was not earned leaves the speed as it is and the popup open, so the player can
    // press again.
    if (!earned) {
        if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>())
            toast->SetText("lkey_ads_failed");
        co_return;
    }
    auto& stage = SystemRegistry::Get<StageSystem>();
    // Flips between the two speeds without a branch: 3 - 1 = 2 and 3 - 2 = 1. This holds only
    // while the stage runs at 1 or 2; a speed of 0 would become 3.
    stage.SetSpeed(3.0f - stage.Speed());
    // The speed has changed by now even if the popup is gone, so only the closing depends on the
    // handle.
    if (FastForwardPopup* open = popup.Get()) open->ClosePopupUI();
}

} // namespace

Engine::Node& FastForwardPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {820, 640});
    Engine::UiBuilder ui(*frame.panel);
    Engine::Node& ribbon =
        ui.Image("IMG_Ribbon", UiRect::At(Anchor::TopCenter, {0, 46}, {700, 140}), UIKit::Common("Ribbon"));
    Engine::UiBuilder onRibbon = ui.Under(ribbon);
    UIKit::Text(onRibbon, "LBL_Title", UiRect::Inset(60, 16, 60, 40), "lkey_speed_x2", 60,
                Engine::Color::White())
        .GetNode()
        .GetComponent<Engine::Label>()
        ->SetBold(true);
    Engine::Node& icon = ui.Image("IMG_Speed", UiRect::At(Anchor::Center, {0, 10}, {200, 200}),
                                  UIKit::Sprite("Sprites/UIs/Hud/Speed_2"));
    icon.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    icon.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    UIButton& close = UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::BottomCenter, {-190, 64}, {320, 130}),
                                    "Button_Gray", "lkey_cancel");
    UIButton& watch = UIKit::Button(ui, "BTN_Watch", UiRect::At(Anchor::BottomCenter, {190, 64}, {320, 130}),
                                    "Button_Green", "lkey_speed");
    Engine::UiBuilder onWatch = ui.Under(watch.GetNode());
    // The badge ignores raycasts, so a press on that corner still reaches the button beneath it.
    onWatch.Image("IMG_Ad", UiRect::At(Anchor::TopRight, {18, 18}, {64, 64}), UIKit::Common("Ad"))
        .GetComponent<Engine::Image>()
        ->SetRaycastTarget(false);
    auto& popup = frame.root->AddComponent<FastForwardPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._BTN_Watch = &watch;
    popup._BTN_Close = &close;
    return *frame.root;
}

void FastForwardPopup::Awake() {
    UIPopup::Awake();
    if (_BTN_Watch) _BTN_Watch->OnButtonReleased.Subscribe([this] { Watch(); });
    if (_BTN_Close) _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

void FastForwardPopup::Watch() { WatchAsync(Engine::Ref<FastForwardPopup>(this)).Forget(); }

} // namespace Brimhold::UI
