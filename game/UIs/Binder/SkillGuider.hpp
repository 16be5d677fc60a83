#pragma once
#include "UIs/Binder/LoadoutSlotGuider.hpp"
#include "UIs/Binder/SkillSlotTraits.hpp"

namespace Brimhold::UI {

extern template class LoadoutSlotGuider<SkillSlotTraits>;

// A tap on a skill slot: the slotted skill's details, or the loadout's skill panel for an empty
// slot when the guider navigates.
class SkillGuider : public LoadoutSlotGuider<SkillSlotTraits> {};

} // namespace Brimhold::UI
