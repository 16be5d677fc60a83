/*
 * Fills a stat's name and value labels each time the component is enabled. The name key comes from
 * the stat table, the number from the hero's modifier through FormatValue; a missing table, row,
 * modifier or label skips just that half.
 */
#include "UIs/Binder/StatDispatcher.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "UIs/Module/Localizer.hpp"
#include "ui/Label.hpp"
#include <cmath>
#include <cstdio>

namespace Brimhold::UI {

std::string StatDispatcher::FormatValue(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0; // no "-0"
    char text[64];
    // Two decimals are written first, then cut: 1.5 gives "1.50" and ends as "1.5", while 100
    // gives "100.00", then "100." and "100". The point stops the loop before it reaches the whole
    // digits.
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string result(text);
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    return result;
}

void StatDispatcher::OnEnable() {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>();
    const auto* row = table ? table->GetData(static_cast<int>(_stat)) : nullptr;
    if (_LBL_Label && row) _LBL_Label->SetLKey(row->Name());
    const auto& modifier = SystemRegistry::Get<LoadoutSystem>().Hero().Modifier();
    if (_LBL_Value && modifier) _LBL_Value->SetText(FormatValue(modifier->GetStat(_stat)));
}

} // namespace Brimhold::UI
