#include "Core/GameScenes.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/CameraResolutionAdapter.hpp"
#include "InGame/Stage/BackdropRenderer.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "UIs/Scene/DungeonHUD.hpp"
#include "UIs/Scene/ForgeHUD.hpp"
#include "UIs/Scene/SplashScene.hpp"
#include "UIs/Scene/StageHUD.hpp"
#include "app/Application.hpp"
#include "render/Camera2D.hpp"
#include "render/Sprite.hpp"
#include "scene/SceneManager.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold {

namespace {

void BuildCamera(Engine::Node& sceneRoot) {
    Engine::Node& cameraNode = sceneRoot.AddChild("Main Camera");
    cameraNode.AddComponent<Engine::Camera2D>();
    cameraNode.AddComponent<CameraResolutionAdapter>();
}

// The battle world and the canvas for its HUD. It binds the dungeon run's loop while a run is in
// progress, otherwise the stage.
Engine::Node& BuildBattle(Engine::Node& sceneRoot) {
    Engine::Node& battle = sceneRoot.AddChild("Battle");
    // Views run headless too (screenshots); they cannot change the fight.
    IBattlePresenter* presenter = &battle.AddComponent<BattleViewPresenter>();
    battle.AddComponent<BattleController>(presenter);
    return Engine::UiBuilder::Canvas(sceneRoot, "Canvas", 10);
}

} // namespace

void GameScenes::Register(Engine::SceneManager& scenes) {
    scenes.Register(Splash, [](Engine::Node& root) { UI::SplashScene::Build(root); });
    scenes.Register(InGame, [](Engine::Node& root) {
        BuildCamera(root);
        root.AddChild("StageEnv").AddComponent<StageEnvProvider>();
        Engine::Node& canvas = BuildBattle(root);
        canvas.AddChild("StageHUD").AddComponent<UI::StageHUD>();
        UI::ForgeHUD::Build(canvas);
    });
    scenes.Register(Dungeon, [](Engine::Node& root) {
        BuildCamera(root);
        // Drawn in the world pass, behind the fight; a screen image would cover it.
        auto& backdrop = root.AddChild("Background").AddComponent<BackdropRenderer>();
        backdrop.SetSortingLayer(StageEnvProvider::BehindLayer);
        backdrop.SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(
            "Sprites/InGame/Background_Dungeon_00"));
        UI::DungeonHUD::Build(BuildBattle(root));
    });
}

} // namespace Brimhold
