#pragma once
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"

namespace Brimhold::UI {

// What the info screen needs of the unit collection and the unit slots.
struct UnitInfoTraits {
    using System = UnitSystem;
    using Runtime = RuntimeUnitData;
    // A unit attack without an interval shows nothing.
    static constexpr const char* NoInterval = "";
    static const auto& Slots(const LoadoutSystem& loadout) { return loadout.Units(); }
    static void Unequip(LoadoutSystem& loadout, int index) { loadout.UnequipUnit(index); }
    static bool TryEquip(LoadoutSystem& loadout, int id) { return loadout.TryEquipUnit(id); }
};

} // namespace Brimhold::UI
