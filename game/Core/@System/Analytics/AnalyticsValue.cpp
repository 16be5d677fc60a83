/*
 * Turns an analytics value into text by visiting the stored alternative, with floating-point kinds
 * going through Shortest and the remaining integers through std::to_string.
 */
#include "Core/@System/Analytics/AnalyticsValue.hpp"
#include <charconv>

namespace Brimhold {

namespace {
template <class F>
std::string Shortest(F value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string AnalyticsValue::ToText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
                return Shortest(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, Other>)
                return v.text;
            else
                return std::to_string(v);
        },
        _value);
}

} // namespace Brimhold
