/*
 * Pairs each ECurrencyType value with its text and offers the pairs as a span, with name lookup
 * and parsing delegated to EnumRange. The table is constant and has static storage, so the
 * returned span stays valid for the whole run.
 */
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// The position in this table is not the currency's number. The values run 0 to 7, 100 to 114 and
// 200 to 207, so UnitShard_3000 has the value 200 but sits at index 23. Nor does the suffix give
// the number: SkillShard_2100 is 105, straight after SkillShard_2004 at 104. Code that needs the
// number must read it from the enumerator, and a loop over all currencies should go through these
// rows rather than count upwards from zero. A currency added to the enum must be added here too,
// or it won't be part of the span.
constexpr Enums::EnumEntry<ECurrencyType> kEntries[] = {{ECurrencyType::Gold, "Gold"},
                                                        {ECurrencyType::Diamond, "Diamond"},
                                                        {ECurrencyType::ForgeStone, "ForgeStone"},
                                                        {ECurrencyType::SkillStone, "SkillStone"},
                                                        {ECurrencyType::UnitStone, "UnitStone"},
                                                        {ECurrencyType::ResearchStone, "ResearchStone"},
                                                        {ECurrencyType::DungeonKey_Skill, "DungeonKey_Skill"},
                                                        {ECurrencyType::DungeonKey_Unit, "DungeonKey_Unit"},
                                                        {ECurrencyType::SkillShard_2000, "SkillShard_2000"},
                                                        {ECurrencyType::SkillShard_2001, "SkillShard_2001"},
                                                        {ECurrencyType::SkillShard_2002, "SkillShard_2002"},
                                                        {ECurrencyType::SkillShard_2003, "SkillShard_2003"},
                                                        {ECurrencyType::SkillShard_2004, "SkillShard_2004"},
                                                        {ECurrencyType::SkillShard_2100, "SkillShard_2100"},
                                                        {ECurrencyType::SkillShard_2101, "SkillShard_2101"},
                                                        {ECurrencyType::SkillShard_2102, "SkillShard_2102"},
                                                        {ECurrencyType::SkillShard_2103, "SkillShard_2103"},
                                                        {ECurrencyType::SkillShard_2200, "SkillShard_2200"},
                                                        {ECurrencyType::SkillShard_2201, "SkillShard_2201"},
                                                        {ECurrencyType::SkillShard_2202, "SkillShard_2202"},
                                                        {ECurrencyType::SkillShard_2300, "SkillShard_2300"},
                                                        {ECurrencyType::SkillShard_2301, "SkillShard_2301"},
                                                        {ECurrencyType::SkillShard_2400, "SkillShard_2400"},
                                                        {ECurrencyType::UnitShard_3000, "UnitShard_3000"},
                                                        {ECurrencyType::UnitShard_3001, "UnitShard_3001"},
                                                        {ECurrencyType::UnitShard_3002, "UnitShard_3002"},
                                                        {ECurrencyType::UnitShard_3100, "UnitShard_3100"},
                                                        {ECurrencyType::UnitShard_3101, "UnitShard_3101"},
                                                        {ECurrencyType::UnitShard_3200, "UnitShard_3200"},
                                                        {ECurrencyType::UnitShard_3300, "UnitShard_3300"},
                                                        {ECurrencyType::UnitShard_3400, "UnitShard_3400"}};
} // namespace

// The unnamed parameter exists for overload resolution, letting generic code reach the right table
// by type; any ECurrencyType value returns the same 31 rows.
std::span<const Enums::EnumEntry<ECurrencyType>> EnumEntries(ECurrencyType) { return kEntries; }

std::string_view ToString(ECurrencyType value) { return Enums::EnumRange::NameOf(value); }

// The text must match a row's literal, including the underscore and digits, as in
// "DungeonKey_Skill".
bool TryParse(std::string_view name, ECurrencyType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
