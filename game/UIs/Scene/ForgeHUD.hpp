#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "UIs/UIBase.hpp"
#include "core/Ref.hpp"
#include "core/ScopedSubscription.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include "tween/Sequence.hpp"
#include <array>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class Image;
class Node;
class Sprite;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class CoinDrop;
class CurrencyLog;
class SlotView;
class UIButton;

// The forge bench of the stage scene: pays for and forges items, shows the pending ones in place
// of the forge button, runs auto forging on the stage tick, and logs the wallet's gains.
// Forge waits run on game time and outlive the HUD: a press the player made is always paid and
// forged, and the wait touches the HUD only while it still exists.
class ForgeHUD : public UIBase {
public:
    // The largest float below 1.5.
    static constexpr double ForgeWait = 1.4999998807907104;
    // The smith's hammer state: two strikes.
    static constexpr float SmithForgeLength = 0.8f;
    static constexpr float SmithIdleLength = 1.6f;
    static constexpr int SlotViewCount = 3;
    static constexpr std::array<Enums::ECurrencyType, 7> LogTargets{
        Enums::ECurrencyType::Gold,           Enums::ECurrencyType::Diamond,
        Enums::ECurrencyType::ForgeStone,     Enums::ECurrencyType::SkillStone,
        Enums::ECurrencyType::UnitStone,      Enums::ECurrencyType::DungeonKey_Skill,
        Enums::ECurrencyType::DungeonKey_Unit};
    static constexpr const char* NotEnoughKey = "lkey_not_enough_currency";

    // Lays the bench out in its band of the stage canvas.
    static ForgeHUD& Build(Engine::Node& parent);
    ~ForgeHUD() override;

    bool IsForging() const { return _isForging; }
    // The log lines now showing, oldest first.
    const std::vector<CurrencyLog*>& Logs() const { return _logs; }
    Engine::Node* LogParent() const { return _logParent; }
    Engine::Animator* ForgeAnimator() const { return _forgeAnim; }
    CoinDrop* CoinBurst() const { return _coinDrop; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void BuildSmith(Engine::UiBuilder& ui, ForgeHUD& hud);
    static void BuildForgeButton(Engine::UiBuilder& ui, ForgeHUD& hud);
    static void BuildSlots(Engine::UiBuilder& ui, ForgeHUD& hud);
    static void BuildButtons(Engine::UiBuilder& ui, ForgeHUD& hud);
    static void BuildLog(Engine::UiBuilder& ui, ForgeHUD& hud);
    void SubscribeSystems();
    void SubscribeLogs();
    void TryForge(int amount);
    static Engine::Task<void> ForgeAsync(Engine::Ref<ForgeHUD> hud, Engine::Ref<Engine::Animator> anim,
                                         int amount, std::pair<Enums::ECurrencyType, int> price);
    void Upgrade();
    void ToggleAuto();
    void RefreshAuto();
    void OnForged(int amount);
    void OpenCmp();
    void StartAutoResolve();
    static Engine::Task<void> AutoResolveAsync(Engine::Ref<ForgeHUD> hud, float delay,
                                               Engine::CancellationToken token);
    void RefreshForgeSlots(const std::vector<std::int32_t>& ids);
    void OnSlotClicked();
    void PlayAuto(float dt);
    void PlaySellParticle();
    void ShowCombatPowerToast(float prev, float current);
    void OnGuideMissionHint(Enums::EMissionType type);
    void Pulse(UIButton* button, std::shared_ptr<Engine::Sequence>& sequence);
    static void ShowNotEnough();

    void EnqueueLog(Enums::ECurrencyType type, int amount);
    // One loop for the HUD's life: asleep until a gain is queued, it shows the frame's gains on the
    // next frame, so gains start no coroutine.
    Engine::Task<void> FlushLogsAsync();
    void FlushLogs();
    void ShowLog(Enums::ECurrencyType type, int amount);
    CurrencyLog& GetPooledLog();
    void ReleaseLog(CurrencyLog& line);

    // Template fields.
    UIButton* _BTN_Forge = nullptr;
    UIButton* _BTN_Upgrade = nullptr;
    UIButton* _BTN_Auto = nullptr;
    Engine::Image* _IMG_Auto = nullptr;
    std::vector<SlotView*> _forgeSlot;
    Engine::Animator* _forgeAnim = nullptr;
    CoinDrop* _coinDrop = nullptr;
    std::shared_ptr<Engine::Sprite> _autoDisable;
    std::shared_ptr<Engine::Sprite> _autoEnable;
    float _autoSellDelay = 1.0f;
    Engine::Node* _logParent = nullptr;
    int _logMaxCount = 3;
    float _logDuration = 4.5f;
    float _logFadeoutDuration = 0.3f;

    // State.
    std::vector<CurrencyLog*> _logs;
    bool _isForging = false;
    std::optional<Engine::CancellationSource> _autoSellCts;
    std::vector<Engine::ScopedSubscription> _subscriptions;
    std::vector<Engine::ScopedSubscription> _logHandlers;
    // Gains of this frame, in the order their currencies first gained.
    std::vector<std::pair<Enums::ECurrencyType, long long>> _pendingLog;
    std::vector<std::pair<Enums::ECurrencyType, long long>> _flushingLog; // kept for its storage
    bool _flushScheduled = false;
    bool _flushLoopStarted = false;
    std::coroutine_handle<> _idleFlushLoop;
    struct GainWait {
        ForgeHUD& hud;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { hud._idleFlushLoop = h; }
        void await_resume() const noexcept {}
    };
    std::shared_ptr<Engine::Sequence> _forgePulse;
    std::shared_ptr<Engine::Sequence> _upgradePulse;
};

} // namespace Brimhold::UI
