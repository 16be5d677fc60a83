/*
 * Finds a currency's sprite by way of its table row.
 */
#include "UIs/Element/CurrencyIcon.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/CurrencyTable.hpp"
#include "render/Sprite.hpp"

namespace Brimhold::UI {

std::shared_ptr<Engine::Sprite> CurrencyIcon::Of(Enums::ECurrencyType currency) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<CurrencyTable>();
    // The enum's number is the row key, so enum values and table ids must stay matched. A missing
    // table is treated like a missing row.
    const auto* row = table ? table->GetData(static_cast<int>(currency)) : nullptr;
    return row ? IconUtil::Load(row->IconImage()) : nullptr;
}

} // namespace Brimhold::UI
