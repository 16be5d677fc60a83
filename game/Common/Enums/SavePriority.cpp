/*
 * Gives the two save timings their names, with its functions in Brimhold so that lookup by
 * argument type finds them.
 */
#include "Common/Enums/SavePriority.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold {

namespace {
constexpr Enums::EnumEntry<SavePriority> kEntries[] = {{SavePriority::Deferred, "Deferred"},
                                                       {SavePriority::Immediate, "Immediate"}};
} // namespace

std::span<const Enums::EnumEntry<SavePriority>> EnumEntries(SavePriority) { return kEntries; }

std::string_view ToString(SavePriority value) { return Enums::EnumRange::NameOf(value); }

// The match is exact: "Immediate" gives 1, while "immediate" returns false.
bool TryParse(std::string_view name, SavePriority& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold
