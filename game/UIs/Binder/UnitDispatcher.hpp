#pragma once
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/UIBase.hpp"
#include <memory>

namespace Engine {
class Node;
}

namespace RedDotSystem {
class RedDotView;
}

namespace Brimhold {
class RuntimeUnitData;
}

namespace Brimhold::UI {

class SlotView;

// One unit slot of the loadout: shows the slotted unit and, when the template asks for it, a
// cover that runs down while its attack charges (no seconds text).
class UnitDispatcher : public UIBase {
public:
    int Index() const { return _index; }
    // The slot's unit from the loadout.
    void Refresh();
    // -1: the empty slot.
    void Refresh(int id);
    const std::shared_ptr<const RuntimeUnitData>& Unit() const { return _unit; }

    // The HUD row "UnitSlots": four slots, each with its guider and badge.
    static void BuildRow(Engine::Node& canvas);
    // One slot view with its dispatcher under `parent`; the cover is dark when it counts down.
    static UnitDispatcher& Build(Engine::Node& parent, int index, float size, bool updateTimer);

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
    bool _updateTimer = false;
    RedDotSystem::RedDotView* _redDot = nullptr;
    std::shared_ptr<const RuntimeUnitData> _unit;
    EventDictionaryWrapper<int, int>::Token _slotToken{};
};

} // namespace Brimhold::UI
