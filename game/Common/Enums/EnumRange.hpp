#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

namespace Brimhold::Enums {

// Generic checks over an enumeration's value table (found through EnumEntries(E), declared next
// to each enumeration). Files store enumerations as plain numbers, so every number read from
// outside goes through IsDefined or TryFromInt before it becomes an enum value.
class EnumRange {
public:
    template <class E>
    static std::span<const EnumEntry<E>> Entries() {
        return EnumEntries(E{});
    }

    // True when raw is the number of a declared value (gaps and out-of-range numbers are not).
    template <class E>
    static bool IsDefined(long long raw) {
        using U = std::underlying_type_t<E>;
        if (raw < static_cast<long long>(std::numeric_limits<U>::min()) ||
            raw > static_cast<long long>(std::numeric_limits<U>::max()))
            return false;
        for (const auto& entry : Entries<E>())
            if (static_cast<long long>(entry.Value) == raw) return true;
        return false;
    }

    template <class E>
    static bool IsDefined(E value) {
        return IsDefined<E>(static_cast<long long>(value));
    }

    // Converts a stored number; leaves value untouched and returns false when it is no value.
    template <class E>
    static bool TryFromInt(long long raw, E& value) {
        if (!IsDefined<E>(raw)) return false;
        value = static_cast<E>(raw);
        return true;
    }

    template <class E>
    static std::string_view NameOf(E value) {
        for (const auto& entry : Entries<E>())
            if (entry.Value == value) return entry.Name;
        return {};
    }

    template <class E>
    static bool TryParseName(std::string_view name, E& value) {
        for (const auto& entry : Entries<E>()) {
            if (entry.Name == name) {
                value = entry.Value;
                return true;
            }
        }
        return false;
    }
};

} // namespace Brimhold::Enums
