#pragma once
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/UIBase.hpp"
#include <memory>
#include <string>

namespace Engine {
class Node;
}

namespace RedDotSystem {
class RedDotView;
}

namespace Brimhold {
class RuntimeSkillData;
}

namespace Brimhold::UI {

class SlotView;

// One skill slot of the loadout: shows the slotted skill and, while its attack charges, a cover
// that shrinks from full to empty with the whole seconds left.
class SkillDispatcher : public UIBase {
public:
    int Index() const { return _index; }
    // The slot's skill from the loadout.
    void Refresh();
    // -1: the empty slot.
    void Refresh(int id);
    const std::shared_ptr<const RuntimeSkillData>& Skill() const { return _skill; }

    // How far the cover is run down: timer / interval clamped to 0..1, 0 without a positive interval.
    static float CooldownRatio(float interval, float timer);
    // Whole seconds left ("F0", halves away from zero) while the timer has not passed the
    // interval, else empty.
    static std::string SecondsLeft(float interval, float timer);

    // The HUD row "SkillSlots": five slots, each with its guider and badge.
    static void BuildRow(Engine::Node& canvas);
    // One slot view with its dispatcher under `parent`; the cover is dark when it counts down.
    static SkillDispatcher& Build(Engine::Node& parent, int index, float size, bool updateTimer);

    void SetParts(int index, SlotView* slot, RedDotSystem::RedDotView* redDot, bool updateTimer) {
        _index = index;
        _slot = slot;
        _redDot = redDot;
        _updateTimer = updateTimer;
    }
    SlotView* Slot() const { return _slot; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    int _index = 0;
    SlotView* _slot = nullptr;
    bool _updateTimer = true;
    RedDotSystem::RedDotView* _redDot = nullptr;
    std::shared_ptr<const RuntimeSkillData> _skill;
    EventDictionaryWrapper<int, int>::Token _slotToken{};
};

} // namespace Brimhold::UI
