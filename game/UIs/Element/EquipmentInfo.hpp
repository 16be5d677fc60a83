#pragma once
#include "UIs/UIBase.hpp"
#include "task/Task.hpp"
#include <vector>

namespace Brimhold {
class RuntimeEquipmentData;
}

namespace Brimhold::UI {

class EquipmentStatInfo;
class Localizer;
class SlotView;

// The detail block of one item: its slot, name, rarity and every stat line scaled by its
// rarity, each compared with another item when one is given.
class EquipmentInfo : public UIBase {
public:
    void SetData(const RuntimeEquipmentData& equipment, const RuntimeEquipmentData* compareTo);

    void SetParts(SlotView* slot, Localizer* name, Localizer* rarity, std::vector<EquipmentStatInfo*> stats) {
        _slotView = slot;
        _LBL_Name = name;
        _LBL_Rarity = rarity;
        _stats = std::move(stats);
    }

private:
    // Hidden now and shown a frame later, so its pop-in plays again.
    Engine::Task<void> ReshowSlotAsync(Engine::CancellationToken token);

    SlotView* _slotView = nullptr;
    Localizer* _LBL_Name = nullptr;
    Localizer* _LBL_Rarity = nullptr;
    std::vector<EquipmentStatInfo*> _stats;
};

} // namespace Brimhold::UI
