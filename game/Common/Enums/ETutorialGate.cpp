/*
 * Converts the two tutorial step endings to and from text by way of EnumRange.
 */
#include "Common/Enums/ETutorialGate.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
constexpr Enums::EnumEntry<ETutorialGate> kEntries[] = {{ETutorialGate::TapTarget, "TapTarget"},
                                                        {ETutorialGate::Signal, "Signal"}};
} // namespace

std::span<const Enums::EnumEntry<ETutorialGate>> EnumEntries(ETutorialGate) { return kEntries; }

std::string_view ToString(ETutorialGate value) { return Enums::EnumRange::NameOf(value); }

// Check the result: after a failed parse a zero-initialized value still reads as TapTarget, just
// like a real match.
bool TryParse(std::string_view name, ETutorialGate& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
