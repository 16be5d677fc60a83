#pragma once
#include "UIs/Popup/CollectionInfoPopup.hpp"
#include "UIs/Popup/SkillInfoTraits.hpp"

namespace Brimhold::UI {

extern template class CollectionInfoPopup<SkillInfoTraits>;

// One skill of the collection in detail, opened from the loadout's inventory and the skill slots.
class SkillInfoPopup : public CollectionInfoPopup<SkillInfoTraits> {
public:
    static constexpr const char* TypeName = "SkillInfoPopup";

    static Engine::Node& Build(Engine::Node& parent) { return BuildAs<SkillInfoPopup>(parent, TypeName); }
};

} // namespace Brimhold::UI
