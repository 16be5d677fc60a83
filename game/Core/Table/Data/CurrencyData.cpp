/*
 * Fills one currency record from a table row; the currency is parsed as an enum, while name,
 * description and icon stay text.
 */
#include "Core/Table/Data/CurrencyData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

CurrencyData CurrencyData::Read(RowReader& row) {
    CurrencyData data;
    data._id = row.Int("Id");
    data._currency = row.Enum<Enums::ECurrencyType>("Currency");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    data._iconImage = row.Text("IconImage");
    return data;
}

} // namespace Brimhold
