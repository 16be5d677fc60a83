/*
 * Maps a value to a fill width, either at once through Apply or over several frames through
 * AnimateAsync, which calls Apply for each step. _cts belongs to the latest animation: starting
 * another or disabling the bar cancels it, and the bar keeps the last value applied.
 */
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Module/NumberText.hpp"
#include "app/Time.hpp"
#include "core/Ref.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>
#include <limits>

namespace Brimhold::UI {

void UIProgressBar::Awake() { TakeWidth(); }

void UIProgressBar::TakeWidth() {
    if (!_IMG_Background) return;
    if (auto* rect = _IMG_Background->GetNode().GetComponent<Engine::RectTransform>()) {
        _size = rect->SizeDelta();
        _width = _size.x;
    }
}

void UIProgressBar::OnDisable() { _cts.Cancel(); }

void UIProgressBar::Init(float max, float value) {
    _max = max;
    Apply(value);
}

void UIProgressBar::Init(float value) { Apply(value); }

void UIProgressBar::SetValue(float value) { SetValue(value, _animDuration); }

void UIProgressBar::SetValue(float value, float duration) {
    // Written as a negation so that NaN, like zero and negative durations, skips the animation.
    if (!(duration > 0.0f)) return Apply(value);
    _cts.Cancel();
    // A new source gives this animation a token that the Cancel above has not touched.
    _cts = Engine::CancellationSource();
    AnimateAsync(value, duration, _cts.Token()).Forget();
}

void UIProgressBar::ToggleText(bool show) {
    if (_LBL_Progress) _LBL_Progress->GetNode().SetActive(show);
}

void UIProgressBar::Apply(float value) {
    _value = value;
    // Just the ratio is clamped: 120 of 100 fills the bar but the text reads 120/100. A maximum of
    // zero or less shows an empty bar instead of dividing by it.
    const float ratio = _max <= 0.0f ? 0.0f : std::clamp(value / _max, 0.0f, 1.0f);
    if (_IMG_Fill) {
        _IMG_Fill->GetNode().SetActive(ratio > 0.0f);
        float width = ratio * _width;
        if (const auto& sprite = _IMG_Fill->GetSprite(); sprite && sprite->HasBorder()) {
            // The fill never gets narrower than its two caps.
            const float caps = sprite->GetBorder().left + sprite->GetBorder().right;
            // With caps of 40 in total and a full width of 240, half gives 40 + 0.5 * 200 = 140.
            // Zero would still give 40, so the fill is hidden above.
            width = caps + ratio * (_width - caps);
        }
        if (auto* rect = _IMG_Fill->GetNode().GetComponent<Engine::RectTransform>())
            rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
    if (_LBL_Progress) _LBL_Progress->SetText(NumberText::Rounded(value) + "/" + NumberText::Rounded(_max));
    // Raised by each Apply at or past the maximum, so one animated fill can raise it more than
    // once.
    if (_max - value <= std::numeric_limits<float>::denorm_min()) OnComplete.Invoke();
}

Engine::Task<void> UIProgressBar::AnimateAsync(float target, float duration,
                                               Engine::CancellationToken token) {
    const Engine::Ref<UIProgressBar> self(this);
    try {
        // Starting from the current value lets a replacement animation continue without a jump.
        const float from = _value;
        float elapsed = 0.0f;
        while (elapsed < duration) {
            elapsed += Engine::Time::DeltaTime();
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            Apply(from + (target - from) * t);
            co_await Engine::NextFrame(token);
            // A bar destroyed before it was ever shown never ran OnDisable, so nothing cancelled this.
            if (!self) co_return;
        }
        Apply(target);
    } catch (const Engine::OperationCanceledException&) {
        // Replaced by a newer animation, or the bar went away.
    }
}

} // namespace Brimhold::UI
