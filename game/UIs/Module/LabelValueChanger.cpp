#include "UIs/Module/LabelValueChanger.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "UIs/Module/NumberText.hpp"
#include "app/Time.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/Label.hpp"
#include "ui/UiTweens.hpp"
#include <algorithm>
#include <limits>

namespace Brimhold::UI {

void LabelValueChanger::SetAmount(float value, float duration) {
    const auto rounded = NumberText::RoundHalfEven(value);
    const auto clamped =
        std::clamp<std::int64_t>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SetAmount(static_cast<int>(clamped), duration);
}

void LabelValueChanger::SetAmount(int value, float duration) {
    _cts.Cancel();
    _cts = Engine::CancellationSource();
    CountAsync(_currentValue, value, duration, _cts.Token()).Forget();
    Punch(duration);
    _currentValue = value;
}

void LabelValueChanger::OnDisable() {
    _cts.Cancel();
    if (_scaleSequence) _scaleSequence->Kill(false);
}

void LabelValueChanger::Show(long long value) {
    if (_LBL_Value) _LBL_Value->SetText(std::to_string(value));
}

Engine::Task<void> LabelValueChanger::CountAsync(int from, int to, float duration,
                                                 Engine::CancellationToken token) {
    if (duration <= 0.001f) {
        Show(to);
        co_return;
    }
    const Engine::Ref<LabelValueChanger> self(this);
    try {
        float elapsed = 0.0f;
        while (elapsed < duration) {
            elapsed += Engine::Time::DeltaTime();
            const double t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            Show(NumberText::RoundHalfEven(from + t * (static_cast<double>(to) - from)));
            co_await Engine::NextFrame(token);
            // Destroyed before it was ever shown: OnDisable never ran to cancel this.
            if (!self) co_return;
        }
        Show(to);
    } catch (const Engine::OperationCanceledException&) {
        // A newer count took over, or the label was disabled.
    }
}

void LabelValueChanger::Punch(float duration) {
    Engine::Node& body = _RECT_Body ? *_RECT_Body : GetNode();
    auto sequence = TweenUtil::Restart(_scaleSequence, *this);
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.3f, duration * 0.25f));
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.35f, duration * 0.5f));
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.0f, duration * 0.25f));
}

} // namespace Brimhold::UI
