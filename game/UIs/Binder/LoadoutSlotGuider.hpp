#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"

namespace Brimhold::UI {

class SlotView;
class UIButton;

// A tap on a loadout slot: the slotted entry's details, or the loadout's panel of the collection for
// an empty slot when the guider navigates. TTraits names the collection and its Guider class.
template <class TTraits>
class LoadoutSlotGuider : public UIBase {
public:
    using Guider = typename TTraits::Guider;

    // Adds a guider over the slot's body button.
    static Guider& Attach(SlotView& slot, int index, bool needNavigate);

    void SetParts(int index, UIButton* body, bool needNavigate) {
        _index = index;
        _BTN_Body = body;
        _needNavigate = needNavigate;
    }
    void Guide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _index = 0;
    UIButton* _BTN_Body = nullptr;
    bool _needNavigate = true;
    Engine::Event<>::Token _clickToken = 0;
};

} // namespace Brimhold::UI
