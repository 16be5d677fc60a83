#pragma once
#include <cstdint>
#include <string>

namespace Brimhold::UI {

// How the screens write numbers: rounding to the nearest integer with halves to even, and
// "0.##" (at most two decimals, no trailing zeros).
class NumberText {
public:
    static std::int64_t RoundHalfEven(double value);
    static std::string Rounded(double value) { return std::to_string(RoundHalfEven(value)); }
    static std::string TwoDecimals(double value);
};

} // namespace Brimhold::UI
