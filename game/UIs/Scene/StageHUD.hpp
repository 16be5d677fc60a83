#pragma once
#include "Common/Enums/EMissionType.hpp"
#include "UIs/UIBase.hpp"
#include "core/ScopedSubscription.hpp"
#include "task/CancellationToken.hpp"
#include "task/Task.hpp"
#include "tween/Sequence.hpp"
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Image;
class Node;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;

// The stage HUD over the battle: the stage's name and "{Level}-{Wave}", the progress bar, double
// speed for an ad, the one-time skip to the boss, and the menu, mission, profile and idle-reward
// buttons. At each wave's end it plays its clear or fail banner and only then lets the stage loop
// go on; on creation it shows what a finished dungeon run brought.
class StageHUD : public UIBase {
public:
    static constexpr const char* ClearTrigger = "Clear";
    static constexpr const char* FailTrigger = "Fail";
    static constexpr const char* DungeonFailTrigger = "Fail2";
    static constexpr const char* IdleState = "Idle";
    // Lengths of the banner animations (pop in, hold, fade); the field waits half of one.
    static constexpr float ClearLength = 2.0f;
    static constexpr float FailLength = 2.0f;
    static constexpr float DungeonFailLength = 2.5f;
    static constexpr const char* SpeedPlacement = "stage_speed";
    static constexpr const char* AdFailedKey = "lkey_ads_failed";

    // Builds the HUD's band under `parent` (the canvas). The menu and profile buttons live in the
    // top bar; whoever builds it hands them over here.
    static StageHUD& Build(Engine::Node& parent, UIButton* menu = nullptr, UIButton* profile = nullptr);

    struct Parts {
        Localizer* stageName = nullptr;
        Localizer* stage = nullptr;
        Engine::Animator* anim = nullptr;
        Localizer* animTitle = nullptr;
        Localizer* animStage = nullptr;
        Localizer* remain = nullptr;
        UIButton* speed = nullptr;
        Engine::Image* speedIcon = nullptr;
        UIButton* menu = nullptr;
        UIButton* reward = nullptr;
        UIButton* mission = nullptr;
        UIButton* profile = nullptr;
        UIButton* boss = nullptr;
        Engine::Node* retryBoss = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    // True until the first stage HUD of the process is enabled.
    static bool FirstEntry() { return _firstEntry; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void Subscribe();
    void ShowDungeonResult();
    void RefreshLabels();
    void RefreshBossButton();
    void RefreshSpeedIcon(float speed);
    void HandleWaveEnded(int wave, bool success);
    void HandleGuideHint(Enums::EMissionType type);
    void ChangeSpeed();
    void SkipToBoss();
    void SetReward(bool shown);
    void PlayBanner(const char* trigger, const std::string& titleKey);
    Engine::Task<void> WaveEndAsync(bool success, Engine::CancellationToken token);
    static Engine::Task<void> SpeedAdAsync();

    static bool _firstEntry;
    Parts _parts;
    std::shared_ptr<Engine::Sequence> _profileTween;
    std::vector<Engine::ScopedSubscription> _subscriptions;
};

} // namespace Brimhold::UI
