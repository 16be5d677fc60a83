#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Brimhold {

// One analytics parameter value, keeping the kind it was given in so each provider can convert it
// its own way. Kinds without an SDK counterpart (unsigned 16- to 64-bit, signed 8-bit, characters,
// enumerations, records) arrive as Other: their text form.
class AnalyticsValue {
public:
    struct Other {
        std::string text;
    };
    using Storage = std::variant<std::monostate, std::int64_t, std::int32_t, std::int16_t, std::uint8_t, bool,
                                 double, float, std::string, Other>;

    AnalyticsValue() = default;
    AnalyticsValue(std::int64_t v) : _value(v) {}
    AnalyticsValue(std::int32_t v) : _value(v) {}
    AnalyticsValue(std::int16_t v) : _value(v) {}
    AnalyticsValue(std::uint8_t v) : _value(v) {}
    AnalyticsValue(bool v) : _value(v) {}
    AnalyticsValue(double v) : _value(v) {}
    AnalyticsValue(float v) : _value(v) {}
    AnalyticsValue(std::string v) : _value(std::move(v)) {}
    AnalyticsValue(const char* v) : _value(std::string(v ? v : "")) {}
    AnalyticsValue(Other v) : _value(std::move(v)) {}
    template <class T>
    requires(std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t> ||
             std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int8_t> || std::is_same_v<T, char>)
        AnalyticsValue(T v)
        : _value(Other{TextOf(v)}) {}

    const Storage& Value() const { return _value; }
    bool IsNothing() const { return std::holds_alternative<std::monostate>(_value); }
    // The text form of the log lines: nothing gives an empty text.
    std::string ToText() const;

private:
    template <class T>
    static std::string TextOf(T v) {
        if constexpr (std::is_same_v<T, char>)
            return std::string(1, v);
        else
            return std::to_string(v);
    }
    Storage _value;
};

// Parameters in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

} // namespace Brimhold
