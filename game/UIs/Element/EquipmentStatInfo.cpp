/*
 * Turns one stat entry into a line: the stat type finds the table row that names it, ValueText
 * formats the number and the caller's sign picks the arrow.
 */
#include "UIs/Element/EquipmentStatInfo.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/StringUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/NumberText.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"

namespace Brimhold::UI {

// Attack speed is tested first, so it gets two decimals even when the entry is flagged as a
// percent.
std::string EquipmentStatInfo::ValueText(const StatEntry& stat) {
    if (stat.StatType == Enums::EStatType::AttackSpeed) return NumberText::TwoDecimals(stat.Value);
    return stat.IsPercent ? StringUtil::GetRoundedPercentValue(stat.Value)
                          : StringUtil::GetRoundedFloatValue(stat.Value);
}

void EquipmentStatInfo::SetData(const StatEntry& stat, int sign) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>();
    const auto* row = table ? table->GetData(static_cast<int>(stat.StatType)) : nullptr;
    // Without a table or a row the label keeps its previous text, while the value and the arrow
    // still update.
    if (LBL_Label && row) LBL_Label->SetLKey(row->Name());
    if (LBL_Value) LBL_Value->SetText(ValueText(stat));
    if (!IMG_Arrow) return;
    IMG_Arrow->GetNode().SetActive(sign != 0);
    if (sign != 0) IMG_Arrow->SetSprite(sign > 0 ? IconUtil::GetUpIcon() : IconUtil::GetDownIcon());
}

} // namespace Brimhold::UI
