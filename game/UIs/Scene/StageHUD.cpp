#include "UIs/Scene/StageHUD.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "platform/Log.hpp"
#include "task/Await.hpp"

namespace Brimhold::UI {

void StageHUD::OnEnable() {
    _waveEnded = SystemRegistry::Get<StageSystem>().OnWaveEnded.Subscribe(
        [this](int wave, bool success) { HandleWaveEnded(wave, success); });
}

void StageHUD::OnDisable() {
    if (_waveEnded) SystemRegistry::Get<StageSystem>().OnWaveEnded.Unsubscribe(_waveEnded);
    _waveEnded = 0;
}

void StageHUD::HandleWaveEnded(int /*wave*/, bool success) {
    SystemRegistry::Get<StageSystem>().SetLoading(true);
    HandBackAsync(success, DestroyToken()).Forget();
}

Engine::Task<void> StageHUD::HandBackAsync(bool success, Engine::CancellationToken token) {
    try {
        co_await Engine::NextFrame(token);
        co_await Engine::Delay(BannerHalfLength, Engine::Clock::Scaled, token);
    } catch (const Engine::OperationCanceledException&) {
        co_return; // the HUD is gone: the loop waits for the next one
    }
    if (token.IsCancellationRequested()) co_return;
    auto& stage = SystemRegistry::Get<StageSystem>();
    if (success)
        stage.ProceedAfterClear();
    else
        stage.RetreatWave();
}

} // namespace Brimhold::UI
