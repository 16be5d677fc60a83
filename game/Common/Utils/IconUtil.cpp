/*
 * Builds sprite paths from enum names or fixed icon names and fetches the sprites. The getters all
 * end in Load, the single point that asks ResourceSystem.
 */
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "render/Sprite.hpp"

namespace Brimhold {

namespace {
std::shared_ptr<Engine::Sprite> Icon(const char* name) {
    return IconUtil::Load(std::string(IconUtil::IconPath) + "/" + name);
}
} // namespace

std::string IconUtil::EquipmentIconPath(Enums::EEquipmentSlotType slot) {
    // The enum's text is the asset name, so changing what ToString returns also changes which
    // sprite is requested. Slot icons share their folder with the fixed icons such as Lock.
    return std::string(IconPath) + "/" + std::string(Enums::ToString(slot));
}

std::string IconUtil::FramePathOf(Enums::ERarityType rarity) {
    // GetFrame without an argument passes None, so the text for None names the default frame.
    return std::string(FramePath) + "/" + std::string(Enums::ToString(rarity));
}

std::shared_ptr<Engine::Sprite> IconUtil::Load(const std::string& path) {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path);
}

std::shared_ptr<Engine::Sprite> IconUtil::GetEquipmentIcon(Enums::EEquipmentSlotType slot) {
    return Load(EquipmentIconPath(slot));
}
std::shared_ptr<Engine::Sprite> IconUtil::GetLockIcon() { return Icon("Lock"); }
std::shared_ptr<Engine::Sprite> IconUtil::GetUpIcon() { return Icon("Up"); }
std::shared_ptr<Engine::Sprite> IconUtil::GetDownIcon() { return Icon("Down"); }
std::shared_ptr<Engine::Sprite> IconUtil::GetSkillIcon() { return Icon("Skill"); }
std::shared_ptr<Engine::Sprite> IconUtil::GetUnitIcon() { return Icon("Unit"); }
std::shared_ptr<Engine::Sprite> IconUtil::GetFrame(Enums::ERarityType rarity) {
    return Load(FramePathOf(rarity));
}

} // namespace Brimhold
