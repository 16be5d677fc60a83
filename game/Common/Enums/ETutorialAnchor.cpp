/*
 * Names the buttons that a tutorial step can point at, through the table scans in EnumRange.
 */
#include "Common/Enums/ETutorialAnchor.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// None is an ordinary row, so its number 0 counts as defined and "None" parses with success;
// callers must test for it separately from a failed parse.
constexpr Enums::EnumEntry<ETutorialAnchor> kEntries[] = {{ETutorialAnchor::None, "None"},
                                                          {ETutorialAnchor::ForgeButton, "ForgeButton"},
                                                          {ETutorialAnchor::EquipButton, "EquipButton"},
                                                          {ETutorialAnchor::GuideButton, "GuideButton"}};
} // namespace

std::span<const Enums::EnumEntry<ETutorialAnchor>> EnumEntries(ETutorialAnchor) { return kEntries; }

std::string_view ToString(ETutorialAnchor value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, ETutorialAnchor& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
