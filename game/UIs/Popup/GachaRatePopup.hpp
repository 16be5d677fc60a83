#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "tween/Sequence.hpp"
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;

// The rarity chances of the skill or unit draw at a dungeon level, browsable level by level. A level
// without a weight row is never shown.
class GachaRatePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "GachaRatePopup";
    static constexpr const char* Lkey_DropRateSkill = "lkey_drop_rate_skill";
    static constexpr const char* Lkey_DropRateUnit = "lkey_drop_rate_unit";
    static constexpr const char* Lkey_TitleSkill = "lkey_dungeon_skillstone_title";
    static constexpr const char* Lkey_TitleUnit = "lkey_dungeon_unitstone_title";
    static constexpr float PulseScale = 1.075f;
    static constexpr float PulseTime = 0.085f;

    // Shows the rates at that dungeon's current level.
    void Init(Enums::EDungeonType dungeonType);
    void SetLevel(int level);

    int Level() const { return _level; }
    const std::vector<Engine::Label*>& Rates() const { return _LBL_Rates; }
    // Rate i of a row as shown: weight x 100 / sum with two decimals and "%"; "-" past the row's end.
    static std::string FormatRate(const std::vector<int>& weights, std::size_t index);

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void Pulse();
    // The title in the current language: "<dungeon> Lv.<level>".
    void ShowTitle();
    static bool HasRow(int level);

    Engine::Label* _LBL_Title = nullptr;
    Localizer* _LBL_DropRate = nullptr;
    std::vector<Engine::Label*> _LBL_Rates;
    UIButton* _BTN_Prev = nullptr;
    UIButton* _BTN_Next = nullptr;
    UIButton* _BTN_Close = nullptr;
    std::string _titleKey = Lkey_TitleSkill;
    int _level = 0;
    std::shared_ptr<Engine::Sequence> _animationSequence;
    std::uint64_t _languageToken = 0;
};

} // namespace Brimhold::UI
