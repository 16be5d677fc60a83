#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"

namespace Brimhold::UI {

class SlotView;
class UIButton;

// A tap on a unit slot: the slotted unit's details, or the loadout's unit panel for an empty
// slot when the guider navigates.
class UnitGuider : public UIBase {
public:
    // Adds a guider over the slot's body button.
    static UnitGuider& Attach(SlotView& slot, int index, bool needNavigate);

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
