/*
 * Keeps the names of the tutorial signals in a table that EnumRange searches in both directions.
 */
#include "Common/Enums/ETutorialSignal.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
constexpr Enums::EnumEntry<ETutorialSignal> kEntries[] = {{ETutorialSignal::None, "None"},
                                                          {ETutorialSignal::Forged, "Forged"},
                                                          {ETutorialSignal::Equip, "Equip"},
                                                          {ETutorialSignal::GuideClaimed, "GuideClaimed"}};
} // namespace

std::span<const Enums::EnumEntry<ETutorialSignal>> EnumEntries(ETutorialSignal) { return kEntries; }

std::string_view ToString(ETutorialSignal value) { return Enums::EnumRange::NameOf(value); }

// A true result means only that the name has a row: "None" also succeeds and gives 0, while an
// empty name matches no row and returns false.
bool TryParse(std::string_view name, ETutorialSignal& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
