/*
 * Runs the life of a popup from its opening to its destruction. Awake lets the subclass set itself
 * up, wires the cover and starts the pop-in; ClosePopupUI blocks input, tells the listeners and
 * the UI system, then pops out and destroys the node.
 */
#include "UIs/Popup/UIPopup.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/UiTweens.hpp"

namespace Brimhold::UI {

void UIPopup::Awake() {
    OnAwake();
    // Runs after OnAwake, so a subclass can still change the cover or the close-on-tap flag there.
    SetupBackgroundClick();
    if (_isPlayAnimation)
        PlayAnimation(true);
    else
        OnAfterOpenAction.Invoke();
}

void UIPopup::SetupBackgroundClick() {
    if (!_isCloseBackground || !_IMG_Cover) return;
    auto* button = _IMG_Cover->GetNode().GetComponent<Engine::Button>();
    if (!button) return;
    // Removing the earlier listener first keeps a repeated set-up from stacking two on the cover.
    if (_backgroundListener) button->RemoveClickListener(_backgroundListener);
    _backgroundListener = button->AddClickListener([this] { OnBackgroundClick(); });
}

void UIPopup::ClosePopupUI() {
    if (_isClosing) return;
    // Set before any listener runs, so a handler that calls ClosePopupUI again returns at once.
    _isClosing = true;
    BlockInput();
    OnBeforeCloseAction.Invoke();
    SystemRegistry::Get<UISystem>().NotifyClosed(*this);
    if (_isPlaySound) PlaySound();
    if (_isPlayAnimation)
        PlayAnimation(false);
    else
        OnAfterClose();
}

void UIPopup::BlockInput() {
    // The popup still catches pointers while it shrinks (nothing below is tapped through it),
    // but none of its controls receives them.
    auto* group = GetNode().GetComponent<Engine::CanvasGroup>();
    if (!group) group = &GetNode().AddComponent<Engine::CanvasGroup>();
    group->SetInteractable(false);
}

void UIPopup::PlayAnimation(bool show) {
    auto sequence = TweenUtil::Restart(_animationSequence, *this);
    // Unscaled time lets the popup open and close even while game time is stopped.
    sequence->SetUnscaled(true);
    Engine::Node* panel = _rectPanel ? _rectPanel : &GetNode();
    if (show) {
        // Starts from nothing, overshoots to 1.25 in 0.1 s and settles at 1 in 0.085 s, 0.185 s in
        // total.
        panel->SetLocalScale({0.0f, 0.0f});
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, ShowPeak, ShowPeakTime));
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, 1.0f, ShowSettleTime));
        sequence->AppendCallback([this] { OnAfterOpen(); });
    } else {
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, HidePeak, HidePeakTime));
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, 0.0f, HideShrinkTime));
        sequence->AppendCallback([this] { OnAfterClose(); });
    }
}

void UIPopup::OnAfterOpen() {
    _hasOpened = true;
    OnAfterOpenAction.Invoke();
}

void UIPopup::OnAfterClose() {
    OnAfterCloseAction.Invoke();
    // Destruction comes after the event, so its listeners still find the popup's node.
    GetNode().Destroy();
}

} // namespace Brimhold::UI
