#pragma once
#include "UIs/Popup/CollectionInfoPopup.hpp"
#include "UIs/Popup/UnitInfoTraits.hpp"

namespace Brimhold::UI {

extern template class CollectionInfoPopup<UnitInfoTraits>;

// One unit of the collection in detail, opened from the loadout's inventory and the unit slots.
class UnitInfoPopup : public CollectionInfoPopup<UnitInfoTraits> {
public:
    static constexpr const char* TypeName = "UnitInfoPopup";

    static Engine::Node& Build(Engine::Node& parent) { return BuildAs<UnitInfoPopup>(parent, TypeName); }
};

} // namespace Brimhold::UI
