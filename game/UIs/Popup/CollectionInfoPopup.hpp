#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include "tween/Sequence.hpp"
#include <memory>
#include <string>

namespace Engine {
class Label;
class Node;
class Slider;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class SlotView;
class UIButton;

// One entry of a collection (a skill or a unit) in detail: its card, name, rarity, level, shards held
// against the next level's price, its description with live numbers, target choice and attack
// interval; it levels the entry up for shards and puts it into or takes it out of a loadout slot.
// TTraits names the collection: System, Runtime, the loadout's slots and their equip calls, and the
// interval text shown when the attack has no interval.
template <class TTraits>
class CollectionInfoPopup : public UIPopup {
public:
    static constexpr float PunchScale = 1.4f;
    static constexpr float PunchUpTime = 0.65f;
    static constexpr float PunchDownTime = 0.85f;

    void Init(int id);
    void Refresh();
    void Equip();
    void Upgrade();

    int Id() const { return _id; }

protected:
    void Awake() override;

    // Lays out the screen under a popup canvas named `typeName` and adds the popup component T.
    template <class T>
    static Engine::Node& BuildAs(Engine::Node& parent, const char* typeName);

private:
    void BuildParts(Engine::Node& panel);
    // The card with its rarity, level and shard bar.
    void BuildCard(Engine::UiBuilder& ui);
    // The description, target, interval and bonus lines.
    void BuildFacts(Engine::UiBuilder& ui);
    // The description with the attack's live numbers, its target choice and interval.
    void ShowAttack(const typename TTraits::Runtime& data);
    void PunchLevel();

    SlotView* _OBJ_Slot = nullptr;
    Localizer* _LBL_Name = nullptr;
    Localizer* _LBL_Rarity = nullptr;
    Engine::Label* _LBL_Level = nullptr;
    Engine::Label* _LBL_Count = nullptr;
    Engine::Slider* _SLD_Count = nullptr;
    Localizer* _LBL_Description = nullptr;
    Localizer* _LBL_Target = nullptr;
    Engine::Label* _LBL_IntervalValue = nullptr;
    Engine::Label* _LBL_Bonus = nullptr;
    Engine::Label* _LBL_BonusStat = nullptr;
    Engine::Label* _LBL_BonusValue = nullptr;
    UIButton* _BTN_Equip = nullptr;
    Localizer* _LBL_Equip = nullptr;
    UIButton* _BTN_Upgrade = nullptr;
    UIButton* _BTN_Close = nullptr;
    int _id = -1;
    std::shared_ptr<Engine::Sequence> _levelUpSequence;
};

} // namespace Brimhold::UI
