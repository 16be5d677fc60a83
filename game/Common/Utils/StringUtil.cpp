/*
 * Formats stat numbers as whole-number text, with fixed words for NaN and infinity; the percent
 * form scales by 100 and reuses the same rounding.
 */
#include "Common/Utils/StringUtil.hpp"
#include <cmath>
#include <cstdio>

namespace Brimhold {

std::string StringUtil::GetRoundedFloatValue(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double rounded = std::round(static_cast<double>(value));
    if (rounded == 0.0) {
        if (value == 0.0f) return "0";
        return value > 0 ? "0.01" : "-0.01";
    }
    // The largest float needs 39 digits, so sign and terminator fit too.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

std::string StringUtil::GetRoundedPercentValue(float value) {
    return GetRoundedFloatValue(value * 100.0f) + "%";
}

} // namespace Brimhold
