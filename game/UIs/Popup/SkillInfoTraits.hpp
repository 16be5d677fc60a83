#pragma once
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"

namespace Brimhold::UI {

// What the info screen needs of the skill collection and the skill slots.
struct SkillInfoTraits {
    using System = SkillSystem;
    using Runtime = RuntimeSkillData;
    // A skill attack without an interval shows a zero.
    static constexpr const char* NoInterval = "0";
    static const auto& Slots(const LoadoutSystem& loadout) { return loadout.Skills(); }
    static void Unequip(LoadoutSystem& loadout, int index) { loadout.UnequipSkill(index); }
    static bool TryEquip(LoadoutSystem& loadout, int id) { return loadout.TryEquipSkill(id); }
};

} // namespace Brimhold::UI
