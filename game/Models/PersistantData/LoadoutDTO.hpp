#pragma once
#include "Models/PersistantData/SaveRecord.hpp"
#include <array>
#include <cstdint>
#include <vector>

namespace Brimhold {

// What the hero wears and fields: equipped item instance ids in equipping order, and the skill
// and unit id of each slot (-1 for an empty slot).
class LoadoutDTO : public SaveRecord<LoadoutDTO> {
public:
    static constexpr std::size_t SkillSlotCount = 5;
    static constexpr std::size_t UnitSlotCount = 4;
    static constexpr std::int32_t Empty = -1;

    std::vector<std::int32_t> EquipmentIds;
    std::array<std::int32_t, SkillSlotCount> Skills{Empty, Empty, Empty, Empty, Empty};
    std::array<std::int32_t, UnitSlotCount> Units{Empty, Empty, Empty, Empty};

    template <class V>
    void Visit(V& v) {
        v("EquipmentIds", EquipmentIds);
        v("Skills", Skills);
        v("Units", Units);
    }
};

} // namespace Brimhold
