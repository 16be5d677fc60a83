#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include <cstdint>
#include <string>

namespace Engine {
class Image;
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

class LockableButton;
class Localizer;
class UIButton;

// One dungeon at its current level: the reward a clear pays, the key it asks for and the keys
// held. Entering checks the key and spends nothing; a sweep spends the key and pays the level
// below at once, and only when that level exists (the first level is never swept).
class DungeonInfoPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "DungeonInfoPopup";
    static constexpr const char* NotEnoughKey = "lkey_not_enough_currency";

    void Init(Enums::EDungeonType type);
    // Enters a run of the shown level and loads the dungeon scene; a missing key shows a toast.
    void Try();
    // Spends the key and pays the level below the shown one; nothing without that level or key.
    void Sweep();

    Enums::EDungeonType Type() const { return _type; }

    // The dungeon's name key from its table row (empty without one).
    static std::string NameKey(Enums::EDungeonType type);
    // Whether the player holds the dungeon's key in the amount its config asks.
    static bool HoldsKey(Enums::EDungeonType type);

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ShowToast(const std::string& lkey);

    Localizer* _LBL_Title = nullptr;
    Engine::Image* _IMG_Thumnail = nullptr;
    Engine::Image* _IMG_Portrait = nullptr;
    Localizer* _LBL_Level = nullptr;
    UIButton* _BTN_Prev = nullptr;
    UIButton* _BTN_Next = nullptr;
    Engine::Image* _IMG_Reward = nullptr;
    Engine::Label* _LBL_Reward = nullptr;
    Engine::Image* _IMG_Cost = nullptr;
    Engine::Label* _LBL_Cost = nullptr;
    Engine::Label* _LBL_Mine = nullptr;
    UIButton* _BTN_Try = nullptr;
    LockableButton* _BTN_SkillSweep = nullptr;
    LockableButton* _BTN_UnitSweep = nullptr;
    UIButton* _BTN_Close = nullptr;
    Enums::EDungeonType _type = Enums::EDungeonType::SkillDungeon;
    std::uint64_t _tryToken = 0;
    std::uint64_t _skillSweepToken = 0;
    std::uint64_t _unitSweepToken = 0;
    std::uint64_t _closeToken = 0;
};

} // namespace Brimhold::UI
