#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"

namespace Brimhold::UI {

class SlotView;
class UIButton;

// A tap on a skill slot: the slotted skill's details, or the loadout's skill panel for an empty
// slot when the guider navigates.
class SkillGuider : public UIBase {
public:
    // Adds a guider over the slot's body button.
    static SkillGuider& Attach(SlotView& slot, int index, bool needNavigate);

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
