#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Lockable contents. The numbers are fixed: data files store them.
enum class EUnlockType : std::int32_t {
    Lock = 0,
    ForgeUpgradeOpen = 1,
    AutoForgeShow = 2,
    GuidMissionOpen = 3,
    ReviewShow = 4,
    SkillSlot1Open = 5,
    SkillSlot2Open = 6,
    SkillSlot3Open = 7,
    SkillSlot4Open = 8,
    SkillSlot5Open = 9,
    UnitSlot1Open = 10,
    UnitSlot2Open = 11,
    UnitSlot3Open = 12,
    UnitSlot4Open = 13,
    NavigationShopShow = 14,
    NavigationUpgradeShow = 15,
    NavigationDungeonShow = 16,
    DungeonSkillOpen = 17,
    DungeonUnitOpen = 18,
    FastForwardOpen = 19,
    AutoForge2Open = 20,
    AutoForge3Open = 21,
    AutoForge4Open = 22,
    AutoForge5Open = 23,
    UpgradeUnitOpen = 24,
    SkillSweepOpen = 25,
    UnitSweepOpen = 26
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EUnlockType>> EnumEntries(EUnlockType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EUnlockType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EUnlockType& value);

} // namespace Brimhold::Enums
