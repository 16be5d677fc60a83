#pragma once
#include "UIs/Binder/LoadoutSlotDispatcher.hpp"
#include "UIs/Binder/SkillSlotTraits.hpp"

namespace Brimhold::UI {

extern template class LoadoutSlotDispatcher<SkillSlotTraits>;

// One skill slot of the loadout: shows the slotted skill and, while its attack charges, a cover
// that shrinks from full to empty with the whole seconds left.
class SkillDispatcher : public LoadoutSlotDispatcher<SkillSlotTraits> {
public:
    const std::shared_ptr<const RuntimeSkillData>& Skill() const { return Data(); }
};

} // namespace Brimhold::UI
