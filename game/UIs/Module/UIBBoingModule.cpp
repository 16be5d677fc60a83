/*
 * Runs one endless loop that starts a scale bounce and then waits out the interval, until the
 * destroy token cancels the wait.
 */
#include "UIs/Module/UIBBoingModule.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/UiTweens.hpp"

namespace Brimhold::UI {

void UIBBoingModule::OnEnable() {
    // The flag stays set after a disable, so enabling again keeps the first loop.
    if (_running) return;
    _running = true;
    LoopAsync(DestroyToken()).Forget();
}

Engine::Task<void> UIBBoingModule::LoopAsync(Engine::CancellationToken token) {
    try {
        for (;;) {
            Bounce();
            co_await Engine::Delay(_interval, Engine::Clock::Scaled, token);
        }
    } catch (const Engine::OperationCanceledException&) {
        // Destroyed: the loop ends with the widget.
    }
}

void UIBBoingModule::Bounce() {
    Engine::Node& body = _RECT_Body ? *_RECT_Body : GetNode();
    auto sequence = TweenUtil::Restart(_sequence, *this);
    // The four steps take 0.1 + 0.085 + 0.085 + 0.1 = 0.37 seconds, well inside the default
    // interval of 3.
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.25f, 0.1f));
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.0f, 0.085f));
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.075f, 0.085f));
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.0f, 0.1f));
}

} // namespace Brimhold::UI
