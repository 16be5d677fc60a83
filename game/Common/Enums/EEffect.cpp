/*
 * Supplies the EEffect name table as a span and converts values to and from text through
 * EnumRange.
 */
#include "Common/Enums/EEffect.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// Splash is listed like the others although it is no status, so loops meant for statuses alone
// must skip it. Its value is 0, which a zero-initialised EEffect also holds.
constexpr Enums::EnumEntry<EEffect> kEntries[] = {{EEffect::Splash, "Splash"}, {EEffect::Ignite, "Ignite"},
                                                  {EEffect::Stun, "Stun"},     {EEffect::Weak, "Weak"},
                                                  {EEffect::Slow, "Slow"},     {EEffect::Freeze, "Freeze"},
                                                  {EEffect::Poison, "Poison"}};
} // namespace

std::span<const Enums::EnumEntry<EEffect>> EnumEntries(EEffect) { return kEntries; }

std::string_view ToString(EEffect value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EEffect& value) { return Enums::EnumRange::TryParseName(name, value); }

} // namespace Brimhold::Enums
