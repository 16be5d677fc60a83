/*
 * Runs a toast's life as one detached task: pop in, wait, pop out, destroy. Awake starts it with
 * the destroy token, so destroying the node early cancels the wait and skips the closing steps.
 */
#include "UIs/Toast/UIToast.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/UiTweens.hpp"

namespace Brimhold::UI {

void UIToast::Awake() {
    OnAwake();
    Run(DestroyToken()).Forget();
}

Engine::Task<void> UIToast::Run(Engine::CancellationToken token) {
    try {
        if (_isPlayAnimation) PlayAnimation(true);
        // The pop-in is not awaited, so its time counts as part of _duration.
        co_await Engine::Delay(_duration, Engine::Clock::Real, token);
        if (_isPlayAnimation)
            PlayAnimation(false);
        else
            OnAfterClose();
    } catch (const Engine::OperationCanceledException&) {
        // Destroyed with its scene: nothing of it may be touched.
    }
}

void UIToast::PlayAnimation(bool show) {
    auto sequence = TweenUtil::Restart(_animationSequence, *this);
    sequence->SetUnscaled(true);
    Engine::Node* panel = _rectPanel ? _rectPanel : &GetNode();
    if (show) {
        panel->SetLocalScale({0.0f, 0.0f});
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, UIPopup::ShowPeak, UIPopup::ShowPeakTime));
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, 1.0f, UIPopup::ShowSettleTime));
    } else {
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, UIPopup::HidePeak, UIPopup::HidePeakTime));
        sequence->Append(Engine::UiTweens::ScaleTo(*panel, 0.0f, UIPopup::HideShrinkTime));
        // Closing hangs on this callback: an override of PlayAnimation has to reach OnAfterClose
        // itself when hiding, or the toast stays.
        sequence->AppendCallback([this] { OnAfterClose(); });
    }
}

void UIToast::OnAfterClose() {
    OnAfterCloseAction.Invoke();
    GetNode().Destroy();
}

} // namespace Brimhold::UI
