#pragma once
#include "UIs/Binder/LoadoutSlotDispatcher.hpp"
#include "UIs/Binder/UnitSlotTraits.hpp"

namespace Brimhold::UI {

extern template class LoadoutSlotDispatcher<UnitSlotTraits>;

// One unit slot of the loadout: shows the slotted unit and, when the template asks for it, a
// cover that runs down while its attack charges (no seconds text).
class UnitDispatcher : public LoadoutSlotDispatcher<UnitSlotTraits> {
public:
    const std::shared_ptr<const RuntimeUnitData>& Unit() const { return Data(); }
};

} // namespace Brimhold::UI
