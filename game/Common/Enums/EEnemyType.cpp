/*
 * Supplies the three EEnemyType names as a span and converts through EnumRange.
 */
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// The lower-case spelling matters, because matching is case-sensitive: "boss" parses and "Boss"
// doesn't.
constexpr Enums::EnumEntry<EEnemyType> kEntries[] = {
    {EEnemyType::normal, "normal"}, {EEnemyType::elite, "elite"}, {EEnemyType::boss, "boss"}};
} // namespace

std::span<const Enums::EnumEntry<EEnemyType>> EnumEntries(EEnemyType) { return kEntries; }

std::string_view ToString(EEnemyType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EEnemyType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
