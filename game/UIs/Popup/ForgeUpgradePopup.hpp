#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include "tween/Sequence.hpp"
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Label;
class Node;
class Sprite;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class FormattedTimer;
class Localizer;
class UIButton;
class UIProgressBar;

// Levels the forge in three states: gold presses are collected, then a real-time timer runs
// (5 diamonds take 30 minutes off; in its last 30 minutes it ends for free), then Complete
// raises the level and the new rates fill in from the rarest row up.
class ForgeUpgradePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ForgeUpgradePopup";
    static constexpr int SkipMinutes = 30;
    static constexpr std::int64_t SkipThresholdSeconds = 1800;
    static constexpr int SkipCost = 5;
    static constexpr int RarityCount = 7;
    static constexpr const char* MissingTableMessage = "[ForgeUpgradePopup] 테이블을 로드에 실패했습니다.";

    // "-" without a list or past its end; "0.00%" when the weights sum to 0 or less; else the
    // weight's share in percent with two decimals.
    static std::string ToPercent(const std::vector<int>* list, std::size_t i);

    static Engine::Node& Build(Engine::Node& parent);

    bool IsFreeSkip() const { return _isFreeSkip; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    struct RateRow {
        Engine::Node* Root = nullptr;
        Engine::Label* LBL_Current = nullptr;
        Engine::Label* LBL_Next = nullptr;
        std::shared_ptr<Engine::Sequence> Pop;
    };
    using RateList = std::optional<std::vector<int>>;

    void BuildHeader(Engine::UiBuilder& ui);
    void BuildRows(Engine::UiBuilder& ui);
    void BuildBar(Engine::UiBuilder& ui);
    void BuildButtons(Engine::UiBuilder& ui);

    void Refresh(bool animateRows);
    void ShowState(bool collecting, bool waiting, bool complete);
    void RefreshBar(bool collecting, bool complete);
    // The waiting state's bar, timer and free flag from the clock.
    void RefreshWaiting(bool forceSkipCost);
    void RefreshRows(const RateList& current, const RateList& next, bool animate);
    void RefreshPrice(bool hasNext);
    void SetRow(std::size_t i, const RateList& current, const RateList& next);
    Engine::Task<void> FillRowsAsync(RateList current, RateList next, Engine::CancellationToken token);
    void PopRow(RateRow& row);
    void KillRowTweens();
    void SetSkipCost(bool free);

    void TryUpgrade();
    void OnSkip();
    void OnComplete();

    static std::int64_t NowTicks();
    static RateList RatesOf(int weightRarity);

    Engine::Label* _LBL_CurrentLevel = nullptr;
    Engine::Label* _LBL_NextLevel = nullptr;
    std::array<RateRow, RarityCount> _rows{};
    Engine::Label* _LBL_Cost = nullptr;
    UIProgressBar* _progressBar = nullptr;
    Engine::Image* _IMG_ProgressFill = nullptr;
    std::shared_ptr<Engine::Sprite> _progressFillSprite;
    std::shared_ptr<Engine::Sprite> _completeFillSprite;
    FormattedTimer* _OBJ_Timer = nullptr;
    Localizer* _LBL_SkipCost = nullptr;
    Engine::Image* _IMG_Ad = nullptr;
    UIButton* _BTN_Upgrade = nullptr;
    UIButton* _BTN_Skip = nullptr;
    UIButton* _BTN_Complete = nullptr;
    UIButton* _BTN_Close = nullptr;

    float _rowPopScale = 1.2f;
    float _rowPopDuration = 0.1f;
    float _rowStagger = 0.06f;

    bool _isFreeSkip = false;
    Engine::CancellationSource _rowCts;
};

} // namespace Brimhold::UI
