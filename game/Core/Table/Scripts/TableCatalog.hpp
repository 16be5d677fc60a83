#pragma once
#include "Core/Table/Scripts/Table.hpp"
#include <memory>
#include <span>
#include <string_view>

namespace Brimhold {

// Every table class of the game by name, so that the table set can name its tables in data.
class TableCatalog {
public:
    // A new, empty table of the named class, or nullptr for a name that is no table class.
    static std::unique_ptr<Table<>> Create(std::string_view typeName);
    // Every table class name, in the order the shipped table set loads them.
    static std::span<const std::string_view> Names();
};

} // namespace Brimhold
