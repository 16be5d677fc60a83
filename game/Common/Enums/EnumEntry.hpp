#pragma once
#include <string_view>

namespace Brimhold::Enums {

// One value of an enumeration with the name that data and text keys use for it.
template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

} // namespace Brimhold::Enums
