/*
 * Connects the generic loadout-slot code to the skill side: icon and data lookups go to IconUtil
 * and SkillSystem, taps go to the skill popup or the loadout's skill panel.
 */
#include "UIs/Binder/SkillSlotTraits.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "render/Sprite.hpp"

namespace Brimhold::UI {

std::shared_ptr<Engine::Sprite> SkillSlotTraits::EmptyIcon() { return IconUtil::GetSkillIcon(); }

bool SkillSlotTraits::TryGet(int id, std::shared_ptr<const Runtime>& data) {
    return SystemRegistry::Get<SkillSystem>().TryGet(id, data);
}

void SkillSlotTraits::OpenInfo(int id) {
    // OpenPopup can give null; the id is then dropped and nothing is shown.
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<SkillInfoPopup>()) popup->Init(id);
}

void SkillSlotTraits::OpenPanel() { LoadoutPopup::Open(LoadoutPopup::ELoadoutPanelType::Skill); }

} // namespace Brimhold::UI
