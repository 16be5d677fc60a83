/*
 * Holds the name table for EContentsCondition and exposes it as a span, while conversions in both
 * directions go through EnumRange.
 */
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// A new enumerator needs a row here as well; the compiler doesn't report a missing one. The names
// are separate literals, so renaming an enumerator leaves its text unchanged.
constexpr Enums::EnumEntry<EContentsCondition> kEntries[] = {{EContentsCondition::WaitUpdate, "WaitUpdate"},
                                                             {EContentsCondition::Stage, "Stage"},
                                                             {EContentsCondition::Forge, "Forge"},
                                                             {EContentsCondition::ForgeLevel, "ForgeLevel"},
                                                             {EContentsCondition::Upgrade, "Upgrade"},
                                                             {EContentsCondition::CombatPower, "CombatPower"},
                                                             {EContentsCondition::Guide, "Guide"}};
} // namespace

// The argument only selects the overload; its value is ignored.
std::span<const Enums::EnumEntry<EContentsCondition>> EnumEntries(EContentsCondition) { return kEntries; }

std::string_view ToString(EContentsCondition value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EContentsCondition& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
