#pragma once
#include <cstdint>

namespace RedDotSystem {

// How a badge shows that something can be done.
enum class RedDotType : std::int32_t {
    Default = 0, // a dot
    Number = 1,  // a number badge
    New = 2      // a "new" label
};

} // namespace RedDotSystem
