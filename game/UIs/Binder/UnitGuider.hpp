#pragma once
#include "UIs/Binder/LoadoutSlotGuider.hpp"
#include "UIs/Binder/UnitSlotTraits.hpp"

namespace Brimhold::UI {

extern template class LoadoutSlotGuider<UnitSlotTraits>;

// A tap on a unit slot: the slotted unit's details, or the loadout's unit panel for an empty
// slot when the guider navigates.
class UnitGuider : public LoadoutSlotGuider<UnitSlotTraits> {};

} // namespace Brimhold::UI
