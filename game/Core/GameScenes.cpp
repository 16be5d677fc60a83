#include "Core/GameScenes.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/CameraResolutionAdapter.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "UIs/Scene/SplashScene.hpp"
#include "UIs/Scene/StageHUD.hpp"
#include "app/Application.hpp"
#include "render/Camera2D.hpp"
#include "render/Sprite.hpp"
#include "scene/SceneManager.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold {

namespace {

// The battle scene's camera and backdrop; the battle itself is built on top of them.
void BuildBattleBackdrop(Engine::Node& sceneRoot, const char* canvasName, const char* spritePath) {
    Engine::Node& cameraNode = sceneRoot.AddChild("Main Camera");
    cameraNode.AddComponent<Engine::Camera2D>();
    cameraNode.AddComponent<CameraResolutionAdapter>();
    Engine::Node& canvas = Engine::UiBuilder::Canvas(sceneRoot, canvasName, -100);
    Engine::UiBuilder ui(canvas);
    if (auto sprite = SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(spritePath))
        ui.Image("IMG_Background", Engine::UiRect::Fill(), sprite);
    else
        ui.Image("IMG_Background", Engine::UiRect::Fill(), Engine::Color::Rgb255(40, 60, 48));
}

// The battle world; headless it runs without views.
void BuildBattle(Engine::Node& sceneRoot) {
    Engine::Node& battle = sceneRoot.AddChild("Battle");
    // Views run headless too (screenshots); they cannot change the fight.
    IBattlePresenter* presenter = &battle.AddComponent<BattleViewPresenter>();
    battle.AddComponent<BattleController>(presenter);
    Engine::Node& hud = Engine::UiBuilder::Canvas(sceneRoot, "Canvas", 10);
    hud.AddChild("StageHUD").AddComponent<UI::StageHUD>();
}
} // namespace

void GameScenes::Register(Engine::SceneManager& scenes) {
    scenes.Register(Splash, [](Engine::Node& root) { UI::SplashScene::Build(root); });
    scenes.Register(InGame, [](Engine::Node& root) {
        Engine::Node& cameraNode = root.AddChild("Main Camera");
        cameraNode.AddComponent<Engine::Camera2D>();
        cameraNode.AddComponent<CameraResolutionAdapter>();
        root.AddChild("StageEnv").AddComponent<StageEnvProvider>();
        BuildBattle(root);
    });
    scenes.Register(Dungeon, [](Engine::Node& root) {
        BuildBattleBackdrop(root, "Background", "Sprites/InGame/Background_Dungeon_00");
    });
}

} // namespace Brimhold
