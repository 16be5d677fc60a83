#include "Core/GameScenes.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/CameraResolutionAdapter.hpp"
#include "InGame/Stage/BackdropRenderer.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "UIs/Scene/DungeonSkillHUD.hpp"
#include "UIs/Scene/DungeonUnitHUD.hpp"
#include "UIs/Scene/InGameHUD.hpp"
#include "UIs/Scene/SplashScene.hpp"
#include "_Tutorial/TutorialStarter.hpp"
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

// A dungeon's backdrop, hidden until the HUD of that dungeon shows it. Drawn in the world pass,
// behind the fight; a screen image would cover it.
Engine::Node& BuildDungeonEnv(Engine::Node& sceneRoot, const std::string& name, const std::string& sprite) {
    Engine::Node& env = sceneRoot.AddChild(name);
    env.SetActive(false);
    auto& backdrop = env.AddComponent<BackdropRenderer>();
    backdrop.SetSortingLayer(StageEnvProvider::BehindLayer);
    backdrop.SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(sprite));
    return env;
}

} // namespace

void GameScenes::Register(Engine::SceneManager& scenes) {
    scenes.Register(Splash, [](Engine::Node& root) { UI::SplashScene::Build(root); });
    scenes.Register(InGame, [](Engine::Node& root) {
        BuildCamera(root);
        root.AddChild("StageEnv").AddComponent<StageEnvProvider>();
        UI::InGameHUD::Build(BuildBattle(root));
        root.AddChild("Tutorial Starter").AddComponent<TutorialStarter>();
    });
    scenes.Register(Dungeon, [](Engine::Node& root) {
        BuildCamera(root);
        Engine::Node& skillEnv =
            BuildDungeonEnv(root, "Env_SkillDungeon", "Sprites/InGame/Background_Dungeon_00");
        Engine::Node& unitEnv =
            BuildDungeonEnv(root, "Env_UnitDungeon", "Sprites/InGame/Background_Dungeon_01");
        Engine::Node& canvas = BuildBattle(root);
        UI::DungeonSkillHUD::Build(canvas, &skillEnv);
        UI::DungeonUnitHUD::Build(canvas, &unitEnv);
    });
}

} // namespace Brimhold
