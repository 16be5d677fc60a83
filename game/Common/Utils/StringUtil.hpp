#pragma once
#include <string>

namespace Brimhold {

// Number texts for stat displays, independent of the system locale.
class StringUtil {
public:
    // Rounded to a whole number (halves away from zero), no separators. A non-zero value that
    // rounds to 0 shows as "0.01" or "-0.01" so it never reads as nothing.
    static std::string GetRoundedFloatValue(float value);
    // The same rule on value x 100, followed by "%".
    static std::string GetRoundedPercentValue(float value);
};

} // namespace Brimhold
