/*
 * Holds the name table for mission kinds and hands it to the shared lookups in EnumRange. ToString
 * and TryParse call EnumRange, which comes back through EnumEntries to reach the table, so both
 * directions of the conversion and the check of stored numbers rely on the same rows.
 */
#include "Common/Enums/EMissionType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// A new mission kind needs a row here as well as its enumerator: without one, IsDefined and
// TryFromInt reject its number, ToString gives an empty name and TryParse cannot find it.
constexpr Enums::EnumEntry<EMissionType> kEntries[] = {{EMissionType::LoginDaily, "LoginDaily"},
                                                       {EMissionType::ForgeEquipment, "ForgeEquipment"},
                                                       {EMissionType::KillEnemy, "KillEnemy"},
                                                       {EMissionType::KillElite, "KillElite"},
                                                       {EMissionType::KillBoss, "KillBoss"},
                                                       {EMissionType::ClearWave, "ClearWave"},
                                                       {EMissionType::ClearStage, "ClearStage"},
                                                       {EMissionType::DrawSkill, "DrawSkill"},
                                                       {EMissionType::DrawUnit, "DrawUnit"},
                                                       {EMissionType::ClearDungeon, "ClearDungeon"},
                                                       {EMissionType::UpgradeResearch, "UpgradeResearch"},
                                                       {EMissionType::WatchAd, "WatchAd"},
                                                       {EMissionType::UpgradeForge, "UpgradeForge"},
                                                       {EMissionType::CombatPower, "CombatPower"},
                                                       {EMissionType::SweepDungeon, "SweepDungeon"},
                                                       {EMissionType::ClearDungeon1, "ClearDungeon1"},
                                                       {EMissionType::ClearDungeon2, "ClearDungeon2"}};
} // namespace

std::span<const Enums::EnumEntry<EMissionType>> EnumEntries(EMissionType) { return kEntries; }

std::string_view ToString(EMissionType value) { return Enums::EnumRange::NameOf(value); }

// Whole names are compared, so "ClearDungeon" gives 9 and never stops at "ClearDungeon1", which
// gives 15.
bool TryParse(std::string_view name, EMissionType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
