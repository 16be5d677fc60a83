/*
 * Fills an item's detail block in one pass, leaving just the slot's return to a coroutine. SetData
 * writes the slot, name and rarity, hides the stat lines, then shows and fills as many as the item
 * needs. ReshowSlotAsync turns the slot back on a frame later, and the slot's own OnEnable then
 * starts its pop-in.
 */
#include "UIs/Element/EquipmentInfo.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "Common/Utils/StatUtil.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Element/EquipmentStatInfo.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"

namespace Brimhold::UI {

void EquipmentInfo::SetData(const RuntimeEquipmentData& equipment, const RuntimeEquipmentData* compareTo) {
    const auto rarity = equipment.Rarity();
    if (_slotView) {
        _slotView->SetIcon(equipment.Sprite());
        _slotView->SetFrame(IconUtil::GetFrame(rarity));
        _slotView->SetInfo(IconUtil::GetLevel(equipment.Level()));
        _slotView->ToggleEffect(IconUtil::HasEffect(rarity));
        _slotView->GetNode().SetActive(false);
        ReshowSlotAsync(DestroyToken()).Forget();
    }
    if (_LBL_Name) _LBL_Name->SetLKey(equipment.Data().Name());
    if (_LBL_Rarity) {
        _LBL_Rarity->SetLKey(LkeyUtil::GetRarity(rarity).value_or(""));
        _LBL_Rarity->SetColor(LkeyUtil::GetColor(rarity));
    }
    // Hiding the lines first keeps an item with two stats from showing a third line left by the
    // previous item.
    for (auto* line : _stats)
        if (line) line->GetNode().SetActive(false);
    const auto& stats = equipment.Stats();
    const float scale = StatUtil::GetRarityValue(rarity);
    // Stats and lines pair up by index: stats past the last line are dropped, and a null line
    // skips its stat.
    for (std::size_t i = 0; i < stats.size() && i < _stats.size(); ++i) {
        if (!_stats[i]) continue;
        // The copy is scaled for display, so 10 at a scale of 1.5 shows as 15; CompareStat gets
        // the unscaled entry and the rarity instead.
        StatEntry shown = stats[i];
        shown.Value *= scale;
        _stats[i]->GetNode().SetActive(true);
        _stats[i]->SetData(shown, StatUtil::CompareStat(stats[i], rarity, compareTo));
    }
}

Engine::Task<void> EquipmentInfo::ReshowSlotAsync(Engine::CancellationToken token) {
    try {
        co_await Engine::NextFrame(token);
        if (_slotView) _slotView->GetNode().SetActive(true);
    } catch (const Engine::OperationCanceledException&) {
        // The block went away first.
    }
}

} // namespace Brimhold::UI
