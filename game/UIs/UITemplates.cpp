/*
 * Maps resource paths to functions that build the popups, toasts and the tutorial overlay in code.
 * Register fills a registry it is given, and Install creates one, fills it and installs it into
 * the resources. Registering builds no screen: each entry holds a function that calls the type's
 * Build once a parent node is passed to it.
 */
#include "UIs/UITemplates.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Popup/AutoForgePopup.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/DungeonInfoPopup.hpp"
#include "UIs/Popup/DungeonListPopup.hpp"
#include "UIs/Popup/EquipmentComparePopup.hpp"
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "UIs/Popup/FastForwardPopup.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/GachaPopup.hpp"
#include "UIs/Popup/GachaRatePopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "UIs/Popup/DailyMissionPopup.hpp"
#include "UIs/Popup/MenuPopup.hpp"
#include "UIs/Popup/OfflineRewardPopup.hpp"
#include "UIs/Popup/ProfilePopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Popup/ShopPopup.hpp"
#include "UIs/Toast/CombatPowerToast.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "_Tutorial/TutorialOverlay.hpp"
#include "_Tutorial/TutorialSystem.hpp"
#include "scene/TemplateRegistry.hpp"
#include <string>

namespace Brimhold::UI {

namespace {

// T needs a TypeName and a static Build that takes the parent and returns the root node. The path
// ends in TypeName, so changing that constant also changes where the popup is found.
template <class T>
void Popup(Engine::TemplateRegistry& registry) {
    registry.Register(UISystem::PopupPath + std::string(T::TypeName),
                      [](Engine::Node& parent) -> Engine::Node& { return T::Build(parent); });
}

// Works like Popup but under the toast prefix: CombatPowerToast lands at
// "UIs/Toast/CombatPowerToast".
template <class T>
void Toast(Engine::TemplateRegistry& registry) {
    registry.Register(UISystem::ToastPath + std::string(T::TypeName),
                      [](Engine::Node& parent) -> Engine::Node& { return T::Build(parent); });
}

} // namespace

// A new screen type needs its own line here, since nothing is collected automatically.
void UITemplates::Register(Engine::TemplateRegistry& registry) {
    Popup<ConfirmPopup>(registry);
    Popup<RewardClaimPopup>(registry);
    Popup<DungeonListPopup>(registry);
    Popup<DungeonInfoPopup>(registry);
    Popup<AutoForgePopup>(registry);
    Popup<ForgeUpgradePopup>(registry);
    Popup<EquipmentComparePopup>(registry);
    Popup<EquipmentInfoPopup>(registry);
    Popup<FastForwardPopup>(registry);
    Popup<LoadoutPopup>(registry);
    Popup<GachaPopup>(registry);
    Popup<GachaRatePopup>(registry);
    Popup<SkillInfoPopup>(registry);
    Popup<UnitInfoPopup>(registry);
    Popup<DailyMissionPopup>(registry);
    Popup<OfflineRewardPopup>(registry);
    Popup<MenuPopup>(registry);
    Popup<ProfilePopup>(registry);
    Popup<ShopPopup>(registry);
    Toast<ToastBase>(registry);
    Toast<CombatPowerToast>(registry);
    // The overlay's path is a complete constant rather than a prefix plus TypeName, so neither
    // helper fits.
    registry.Register(TutorialSystem::OverlayPath,
                      [](Engine::Node& parent) -> Engine::Node& { return TutorialOverlay::Build(parent); });
}

// The registry is filled before it is installed, so the resources get it with its entries already
// in place.
std::shared_ptr<Engine::TemplateRegistry> UITemplates::Install(Engine::Resources& resources) {
    auto registry = std::make_shared<Engine::TemplateRegistry>();
    Register(*registry);
    Engine::TemplateRegistry::Install(registry, resources);
    return registry;
}

} // namespace Brimhold::UI
