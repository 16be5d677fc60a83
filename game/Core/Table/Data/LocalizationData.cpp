/*
 * Copies one text key and its two translations into an object; the key is text, not a number.
 */
#include "Core/Table/Data/LocalizationData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

LocalizationData LocalizationData::Read(RowReader& row) {
    LocalizationData data;
    data._id = row.Text("Id");
    data._korean = row.Text("Korean");
    data._english = row.Text("English");
    return data;
}

} // namespace Brimhold
