#pragma once
#include "Core/Table/Data/CurrencyData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The CurrencyData rows. Keyed by the ECurrencyType number.
class CurrencyTable : public Table<CurrencyData, int> {
public:
    std::string_view TypeName() const override { return "CurrencyTable"; }
};

} // namespace Brimhold
