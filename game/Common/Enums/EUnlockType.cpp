/*
 * Lists the lockable contents with their names and lets EnumRange do the searching. A name goes in
 * through TryParse and a value through ToString, and both end up reading the rows that EnumEntries
 * exposes.
 */
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// The names are the text form that TryParse compares letter by letter, so changing one here stops
// text that uses the old spelling from parsing, even though the stored number stays the same.
constexpr Enums::EnumEntry<EUnlockType> kEntries[] = {
    {EUnlockType::Lock, "Lock"},
    {EUnlockType::ForgeUpgradeOpen, "ForgeUpgradeOpen"},
    {EUnlockType::AutoForgeShow, "AutoForgeShow"},
    {EUnlockType::GuidMissionOpen, "GuidMissionOpen"},
    {EUnlockType::ReviewShow, "ReviewShow"},
    {EUnlockType::SkillSlot1Open, "SkillSlot1Open"},
    {EUnlockType::SkillSlot2Open, "SkillSlot2Open"},
    {EUnlockType::SkillSlot3Open, "SkillSlot3Open"},
    {EUnlockType::SkillSlot4Open, "SkillSlot4Open"},
    {EUnlockType::SkillSlot5Open, "SkillSlot5Open"},
    {EUnlockType::UnitSlot1Open, "UnitSlot1Open"},
    {EUnlockType::UnitSlot2Open, "UnitSlot2Open"},
    {EUnlockType::UnitSlot3Open, "UnitSlot3Open"},
    {EUnlockType::UnitSlot4Open, "UnitSlot4Open"},
    {EUnlockType::NavigationShopShow, "NavigationShopShow"},
    {EUnlockType::NavigationUpgradeShow, "NavigationUpgradeShow"},
    {EUnlockType::NavigationDungeonShow, "NavigationDungeonShow"},
    {EUnlockType::DungeonSkillOpen, "DungeonSkillOpen"},
    {EUnlockType::DungeonUnitOpen, "DungeonUnitOpen"},
    {EUnlockType::FastForwardOpen, "FastForwardOpen"},
    {EUnlockType::AutoForge2Open, "AutoForge2Open"},
    {EUnlockType::AutoForge3Open, "AutoForge3Open"},
    {EUnlockType::AutoForge4Open, "AutoForge4Open"},
    {EUnlockType::AutoForge5Open, "AutoForge5Open"},
    {EUnlockType::UpgradeUnitOpen, "UpgradeUnitOpen"},
    {EUnlockType::SkillSweepOpen, "SkillSweepOpen"},
    {EUnlockType::UnitSweepOpen, "UnitSweepOpen"}};
} // namespace

std::span<const Enums::EnumEntry<EUnlockType>> EnumEntries(EUnlockType) { return kEntries; }

// A number past the last row, such as 27, gives an empty view rather than an error, so an empty
// result marks an unknown value.
std::string_view ToString(EUnlockType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EUnlockType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
