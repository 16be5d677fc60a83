#pragma once
#include "UIs/UIBase.hpp"
#include "task/Task.hpp"
#include <cstdint>
#include <string>

namespace Engine {
class Animator;
class Button;
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;

// The title screen. It starts the whole game (the bootstrapper), then plays the title music,
// waits its delay and offers a full-screen tap that loads "InGame".
class SplashScene : public UIBase {
public:
    static constexpr const char* PromptKey = "lkey_splash_touch";
    static constexpr const char* ErrorKey = "lkey_splash_error";

    // Lays out the splash's node tree under the scene root and returns its component.
    static SplashScene& Build(Engine::Node& sceneRoot);

    bool IsReady() const { return _isReady; }
    float DelayTime() const { return _delayTime; }
    void SetDelayTime(float seconds) { _delayTime = seconds; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<void> InitializeAsync(Engine::CancellationToken token);
    Engine::Task<void> PreloadStageAsync(Engine::CancellationToken token);
    void BecomeReady();
    void ShowStartupError(const std::string& cause);
    void Enter();

    Engine::Animator* _splashAnim = nullptr;
    Engine::Button* _BTN_Cover = nullptr;
    Localizer* _LBL_Text = nullptr;
    Engine::Label* _LBL_Error = nullptr;
    Engine::Node* _promptBack = nullptr;
    float _delayTime = 3.0f;
    bool _isReady = false;
    std::uint64_t _enterListener = 0;
};

} // namespace Brimhold::UI
