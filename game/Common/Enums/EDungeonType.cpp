/*
 * Lists both EDungeonType values with their names and leaves the conversions to EnumRange.
 */
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// These strings are what parsing compares with, so editing one changes which input is accepted.
constexpr Enums::EnumEntry<EDungeonType> kEntries[] = {{EDungeonType::SkillDungeon, "SkillDungeon"},
                                                       {EDungeonType::UnitDungeon, "UnitDungeon"}};
} // namespace

std::span<const Enums::EnumEntry<EDungeonType>> EnumEntries(EDungeonType) { return kEntries; }

std::string_view ToString(EDungeonType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EDungeonType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
