/*
 * Fills one stat row from the stat's table entry and the hero's current value. Init looks up the
 * entry, writes the name and value to the labels that are set, and keeps the description for the
 * tap handler. The value is read once per Init and does not follow later stat changes.
 */
#include "UIs/Element/StatSlot.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/NumberText.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "ui/Label.hpp"

namespace Brimhold::UI {

std::string StatSlot::ValueText(float value, bool isPercent) {
    return isPercent ? NumberText::TwoDecimals(static_cast<double>(value) * 100.0) + "%"
                     : NumberText::TwoDecimals(value);
}

void StatSlot::Init(Enums::EStatType statType) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>();
    const auto* row = table ? table->GetData(static_cast<int>(statType)) : nullptr;
    // Without a table entry the labels, the description and the tap handler stay as they were.
    if (!row) return;
    if (_LBL_Label) _LBL_Label->SetLKey(row->Name());
    const float v = SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()->GetStat(statType);
    if (_LBL_Info) _LBL_Info->SetText(ValueText(v, row->IsPercent()));
    _desc = row->Desc();
    // Each Init adds one more tap handler, as the profile expects to call it once.
    if (_BTN_Body)
        _BTN_Body->OnButtonReleased.Subscribe([this] {
            // _desc is read at the tap, so the toast shows the description from the latest Init.
            if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(_desc);
        });
}

} // namespace Brimhold::UI
