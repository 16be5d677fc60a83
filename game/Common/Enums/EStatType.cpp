/*
 * Backs the text and number conversions of the stat kinds with one constant table. EnumRange
 * obtains the rows through EnumEntries and walks them from the top, comparing values for ToString
 * and names for TryParse. Nothing here changes after compile time, so the lookups share no mutable
 * state.
 */
#include "Common/Enums/EStatType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// The rows follow the enum's order, and the numbers run from 0 to 21 without gaps, so here a row's
// position equals its number. The lookups do not depend on that, but code walking EnumEntries sees
// the stats in this order.
constexpr Enums::EnumEntry<EStatType> kEntries[] = {{EStatType::AttackDamage, "AttackDamage"},
                                                    {EStatType::AttackSpeed, "AttackSpeed"},
                                                    {EStatType::AttackRange, "AttackRange"},
                                                    {EStatType::CritChance, "CritChance"},
                                                    {EStatType::CritDamage, "CritDamage"},
                                                    {EStatType::PhysicalDamage, "PhysicalDamage"},
                                                    {EStatType::SkillDamage, "SkillDamage"},
                                                    {EStatType::SkillCooldown, "SkillCooldown"},
                                                    {EStatType::UnitDamage, "UnitDamage"},
                                                    {EStatType::StunChance, "StunChance"},
                                                    {EStatType::DoubleAttackChance, "DoubleAttackChance"},
                                                    {EStatType::MultiAttackChance, "MultiAttackChance"},
                                                    {EStatType::MultiAttackCount, "MultiAttackCount"},
                                                    {EStatType::InstantKillChance, "InstantKillChance"},
                                                    {EStatType::CoinBonus, "CoinBonus"},
                                                    {EStatType::Health, "Health"},
                                                    {EStatType::BlockChance, "BlockChance"},
                                                    {EStatType::DodgeChance, "DodgeChance"},
                                                    {EStatType::Armor, "Armor"},
                                                    {EStatType::Luck, "Luck"},
                                                    {EStatType::MoveSpeed, "MoveSpeed"},
                                                    {EStatType::KnockbackRegistance, "KnockbackRegistance"}};
} // namespace

// The span points at the static table, so it stays valid for the whole run and copies nothing.
std::span<const Enums::EnumEntry<EStatType>> EnumEntries(EStatType) { return kEntries; }

// The view refers to a string literal in the table and can be kept; CritChance, number 3, is found
// at the fourth row.
std::string_view ToString(EStatType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EStatType& value) { return Enums::EnumRange::TryParseName(name, value); }

} // namespace Brimhold::Enums
