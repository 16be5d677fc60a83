/*
 * Provides the names of the research nodes, whose numbers start at 4000, to the scans in
 * EnumRange.
 */
#include "Common/Enums/EResearchType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// A row's position is not its number: row 0 holds 4000, so rows must be searched by value, not
// indexed.
constexpr Enums::EnumEntry<EResearchType> kEntries[] = {
    {EResearchType::IncreaseHeroDamage, "IncreaseHeroDamage"},
    {EResearchType::IncreaseHeroAttackSpeed, "IncreaseHeroAttackSpeed"},
    {EResearchType::DecreaseMonsterHealth, "DecreaseMonsterHealth"},
    {EResearchType::IncreaseSkillDungeonReward, "IncreaseSkillDungeonReward"},
    {EResearchType::IncreaseUnitDungeonReward, "IncreaseUnitDungeonReward"},
    {EResearchType::IncreaseOfflineTimeLimit, "IncreaseOfflineTimeLimit"},
    {EResearchType::IncreaseAutoForgeCount, "IncreaseAutoForgeCount"},
    {EResearchType::DecreaseAutoForgeCooldown, "DecreaseAutoForgeCooldown"},
    {EResearchType::IncreaseHeroCriticalRate, "IncreaseHeroCriticalRate"},
    {EResearchType::IncreaseHeroCriticalDamage, "IncreaseHeroCriticalDamage"}};
} // namespace

// The argument only selects the overload. EnumRange passes EResearchType{}, which is 0 and no
// declared node, and that is harmless because it is ignored.
std::span<const Enums::EnumEntry<EResearchType>> EnumEntries(EResearchType) { return kEntries; }

std::string_view ToString(EResearchType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EResearchType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
