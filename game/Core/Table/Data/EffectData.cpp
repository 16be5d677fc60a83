/*
 * Fills one effect description from a table row; the value may be a fraction, while the duration
 * is a whole number.
 */
#include "Core/Table/Data/EffectData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

EffectData EffectData::Read(RowReader& row) {
    EffectData data;
    data._id = row.Int("Id");
    data._effectType = row.Enum<Enums::EEffect>("EffectType");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    data._value = row.Float("Value");
    data._duration = row.Int("Duration");
    return data;
}

} // namespace Brimhold
