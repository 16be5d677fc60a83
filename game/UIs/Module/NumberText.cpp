#include "UIs/Module/NumberText.hpp"
#include <cmath>
#include <cstdio>
#include <limits>

namespace Brimhold::UI {

std::int64_t NumberText::RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kMax = 9.2e18; // inside the 64-bit range
    const double rounded = std::nearbyint(std::fmax(-kMax, std::fmin(kMax, value))); // ties to even
    return static_cast<std::int64_t>(rounded);
}

std::string NumberText::TwoDecimals(double value) {
    if (!std::isfinite(value)) return "0";
    // Halves away from zero, as the format "0.##" rounds.
    const double rounded = std::round(value * 100.0) / 100.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

} // namespace Brimhold::UI
