/*
 * Gives the generic loadout-slot code its unit side: the empty icon, the lookup of a unit by id in
 * UnitSystem, and the two places a tap can lead, the unit popup and the loadout's unit panel.
 */
#include "UIs/Binder/UnitSlotTraits.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "render/Sprite.hpp"

namespace Brimhold::UI {

std::shared_ptr<Engine::Sprite> UnitSlotTraits::EmptyIcon() { return IconUtil::GetUnitIcon(); }

bool UnitSlotTraits::TryGet(int id, std::shared_ptr<const Runtime>& data) {
    return SystemRegistry::Get<UnitSystem>().TryGet(id, data);
}

void UnitSlotTraits::OpenInfo(int id) {
    // If no popup is returned, the call ends without effect.
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UnitInfoPopup>()) popup->Init(id);
}

void UnitSlotTraits::OpenPanel() { LoadoutPopup::Open(LoadoutPopup::ELoadoutPanelType::Unit); }

} // namespace Brimhold::UI
