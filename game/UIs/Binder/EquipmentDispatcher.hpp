#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include <memory>

namespace Engine {
class Node;
}

namespace Brimhold {
class RuntimeEquipmentData;
}

namespace Brimhold::UI {

class SlotView;

// One equipment slot of the HUD: follows what the loadout wears in its slot and opens the
// worn item's details on a tap (the wing slot opens nothing).
class EquipmentDispatcher : public UIBase {
public:
    Enums::EEquipmentSlotType SlotType() const { return _slotType; }

    void Init();
    void Init(int instanceId);
    void Init(const std::shared_ptr<const RuntimeEquipmentData>& item);
    void Clear();
    void Refresh() { Init(); }

    // The two HUD columns "EquipmentLeft" (Weapon, Helmet, Robe, Boots) and "EquipmentRight"
    // (Gloves, Ring, Pendant, Wing) under the canvas.
    static void BuildColumns(Engine::Node& canvas);
    // A slot view with its dispatcher under `parent`.
    static EquipmentDispatcher& Build(Engine::Node& parent, Enums::EEquipmentSlotType slot, float size);

    void SetParts(Enums::EEquipmentSlotType slot, SlotView* view) {
        _slotType = slot;
        _slot = view;
    }
    SlotView* Slot() const { return _slot; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenInfo();

    Enums::EEquipmentSlotType _slotType = Enums::EEquipmentSlotType::Weapon;
    SlotView* _slot = nullptr;
    EventDictionaryWrapper<Enums::EEquipmentSlotType, int>::Token _slotToken{};
    Engine::Event<>::Token _clickToken = 0;
};

} // namespace Brimhold::UI
