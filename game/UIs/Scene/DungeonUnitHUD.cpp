/*
 * Shows a banner during a unit-dungeon run and ties its close button and the end of the loop to
 * handlers. Build fills the fields while the node is inactive, Awake shows the banner and
 * subscribes, and OnDestroy unsubscribes with the stored tokens. Closing aborts the loop, while
 * the result of an ended loop is passed on to DungeonSkillHUD.
 */
#include "UIs/Scene/DungeonUnitHUD.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Module/UIButton.hpp"
#include "scene/Node.hpp"

namespace Brimhold::UI {

using Enums::EDungeonType;

DungeonUnitHUD& DungeonUnitHUD::Build(Engine::Node& parent, Engine::Node* env) {
    Engine::Node& root = parent.AddChild("DungeonUnitHUD");
    root.SetActive(false); // wakes once its fields are set
    DungeonSkillHUD::Banner banner = DungeonSkillHUD::BuildBanner(root);
    auto& hud = root.AddComponent<DungeonUnitHUD>();
    hud._env = env;
    hud._banner = banner;
    root.SetActive(SystemRegistry::Get<DungeonSystem>().CurrentType() == EDungeonType::UnitDungeon);
    return hud;
}

void DungeonUnitHUD::Awake() {
    DungeonSkillHUD::ShowBanner(_banner, _env, EDungeonType::UnitDungeon);
    _closeToken = _banner.close->OnButtonReleased.Subscribe([this] { Close(); });
    _endToken = SystemRegistry::Get<DungeonSystem>().UnitLoop().OnLoopEnded.Subscribe(
        [this](bool success) { OnLoopEnded(success); });
}

void DungeonUnitHUD::OnDestroy() {
    // A zero token means Awake never subscribed, so there is nothing to undo.
    if (_banner.close && _closeToken) _banner.close->OnButtonReleased.Unsubscribe(_closeToken);
    // The dungeon system may already have left the registry at teardown, so Has comes before Get.
    if (_endToken && SystemRegistry::Has<DungeonSystem>())
        SystemRegistry::Get<DungeonSystem>().UnitLoop().OnLoopEnded.Unsubscribe(_endToken);
    _closeToken = _endToken = 0;
}

void DungeonUnitHUD::OnLoopEnded(bool success) { DungeonSkillHUD::ReturnAfterFailure(success); }

void DungeonUnitHUD::Close() { SystemRegistry::Get<DungeonSystem>().UnitLoop().Abort(); }

} // namespace Brimhold::UI
