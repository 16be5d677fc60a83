/*
 * Feeds the loadout's combat power to an animated label while the component is enabled, once on
 * enable and then on each change event.
 */
#include "UIs/Element/CombatPower.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Module/LabelValueChanger.hpp"

namespace Brimhold::UI {

void CombatPower::OnEnable() {
    // The handler below uses _LBL_Power unchecked, so this test must stay ahead of the
    // subscription.
    if (!_autoDispatch || !_LBL_Power) return;
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    _token = loadout.OnCombatPowerChanged.Subscribe(
        [this](float, float current) { _LBL_Power->SetAmount(current); });
    // Counts up from what was shown before (0 the first time).
    _LBL_Power->SetAmount(loadout.CombatPower());
}

void CombatPower::OnDisable() {
    if (_token) SystemRegistry::Get<LoadoutSystem>().OnCombatPowerChanged.Unsubscribe(_token);
    _token = 0;
}

} // namespace Brimhold::UI
