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

namespace Brimhold::UI {

class SlotView;

// One slot of the loadout: shows the slotted entry and, while its attack charges, a cover that runs
// down from full to empty. TTraits names the collection: its Runtime, the Dispatcher and Guider
// classes, the HUD row, the slot's loadout calls and whether the seconds left are written.
template <class TTraits>
class LoadoutSlotDispatcher : public UIBase {
public:
    using Runtime = typename TTraits::Runtime;
    using Dispatcher = typename TTraits::Dispatcher;

    int Index() const { return _index; }
    // The slot's entry from the loadout.
    void Refresh();
    // -1: the empty slot.
    void Refresh(int id);

    // How far the cover is run down: timer / interval clamped to 0..1, 0 without a positive interval.
    static float CooldownRatio(float interval, float timer);
    // Whole seconds left ("F0", halves away from zero) while the timer has not passed the
    // interval, else empty.
    static std::string SecondsLeft(float interval, float timer);

    // The HUD row of the collection's slots, each with its guider and badge.
    static void BuildRow(Engine::Node& canvas);
    // One slot view with its dispatcher under `parent`; the cover is dark when it counts down.
    static Dispatcher& Build(Engine::Node& parent, int index, float size, bool updateTimer);

    void SetParts(int index, SlotView* slot, RedDotSystem::RedDotView* redDot, bool updateTimer) {
        _index = index;
        _slot = slot;
        _redDot = redDot;
        _updateTimer = updateTimer;
    }
    SlotView* Slot() const { return _slot; }

protected:
    const std::shared_ptr<const Runtime>& Data() const { return _data; }

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    int _index = 0;
    SlotView* _slot = nullptr;
    bool _updateTimer = TTraits::UpdateTimerByDefault;
    RedDotSystem::RedDotView* _redDot = nullptr;
    std::shared_ptr<const Runtime> _data;
    EventDictionaryWrapper<int, int>::Token _slotToken{};
};

} // namespace Brimhold::UI
