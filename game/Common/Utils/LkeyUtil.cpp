/*
 * Looks up a rarity's table row and returns its name key or its colour, with a fallback for each
 * when there is no row.
 */
#include "Common/Utils/LkeyUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "ui/HtmlColor.hpp"

namespace Brimhold {

namespace {
// The enum's numeric value is the row id, so the two must stay in step. Null covers both a missing
// table and a missing row.
const RarityData* Row(Enums::ERarityType rarity) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<RarityTable>();
    return table ? table->GetData(static_cast<int>(rarity)) : nullptr;
}
} // namespace

std::optional<std::string> LkeyUtil::GetRarity(Enums::ERarityType rarity) {
    const auto* row = Row(rarity);
    if (!row) return std::nullopt;
    return row->Name();
}

Engine::Color LkeyUtil::GetColor(Enums::ERarityType rarity) {
    const auto* row = Row(rarity);
    if (!row) return Engine::Color::White();
    return Engine::HtmlColor::Parse(row->ColorCode()).value_or(Engine::Color::White());
}

} // namespace Brimhold
