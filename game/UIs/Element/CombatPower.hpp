#pragma once
#include "core/Event.hpp"
#include "scene/Component.hpp"

namespace Brimhold::UI {

class LabelValueChanger;

// The combat-power number, counting to each new value of the loadout.
class CombatPower : public Engine::Component {
public:
    void SetParts(LabelValueChanger* power, bool autoDispatch = true) {
        _LBL_Power = power;
        _autoDispatch = autoDispatch;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LabelValueChanger* _LBL_Power = nullptr;
    bool _autoDispatch = true;
    Engine::Event<float, float>::Token _token = 0;
};

} // namespace Brimhold::UI
