#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "UIs/UITemplates.hpp"
#include "app/Application.hpp"
#include "audio/NullAudio.hpp"
#include "render/InputEvent.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "scene/TemplateRegistry.hpp"
#include "support/TempFolder.hpp"
#include "ui/Canvas.hpp"
#include "ui/PointerRouter.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace UiTest {

// A headless game over the built assets with an empty scene: frames of 1/60 s, the screen
// templates installed, pointer input through the real router.
struct UiWorld : ::testing::Test {
    TestSupport::TempFolder data;
    std::unique_ptr<Engine::Application> app;
    std::shared_ptr<Engine::TemplateRegistry> templates;

    UiWorld() {
        Brimhold::SaveLoadSystem::SetDataRoot(data.Path());
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = data.Path();
        app = std::make_unique<Engine::Application>(config);
        templates = Brimhold::UI::UITemplates::Install(app->GetResources());
        Scenes().Register("Test", [](Engine::Node&) {});
        Scenes().LoadScene("Test");
        Scenes().ProcessPendingLoad();
    }

    Engine::SceneManager& Scenes() { return app->GetScenes(); }
    Brimhold::UISystem& Ui() { return Brimhold::SystemRegistry::Get<Brimhold::UISystem>(); }
    Engine::NullAudio& Audio() { return dynamic_cast<Engine::NullAudio&>(app->GetAudio()); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    // Frames covering `seconds` of unscaled time at 60 a second.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Reloads the scene, destroying every popup and toast in it without closing them.
    void ReloadScene() {
        Scenes().LoadScene("Test");
        Scenes().ProcessPendingLoad();
    }

    static Engine::Vec2 Centre(const Engine::Node& node) {
        return Engine::RectTransform::FrameOf(node).rect.Center();
    }
    void Down(Engine::Vec2 at) { app->InjectEvent({Engine::InputEvent::Type::PointerDown, at}); }
    void Move(Engine::Vec2 at) { app->InjectEvent({Engine::InputEvent::Type::PointerMove, at}); }
    void Up(Engine::Vec2 at) { app->InjectEvent({Engine::InputEvent::Type::PointerUp, at}); }
    // A finger's tap: the press and the release in frames of their own.
    void Tap(const Engine::Node& node) {
        Down(Centre(node));
        Frames(1);
        Up(Centre(node));
        Frames(1);
    }

    // Registers a bare popup template of type T: a canvas, a full-screen cover and a panel.
    template <class T>
    void RegisterPopup(bool animate = true) {
        templates->Register(
            std::string(Brimhold::UISystem::PopupPath) + T::TypeName,
            [animate](Engine::Node& parent) -> Engine::Node& { return BuildPopup<T>(parent, animate); });
    }
    template <class T>
    static Engine::Node& BuildPopup(Engine::Node& parent, bool animate) {
        Engine::Node& root = Engine::UiBuilder::Canvas(parent, T::TypeName, 10);
        Engine::UiBuilder ui(root);
        Engine::Node& cover =
            ui.Button("IMG_Cover", Engine::UiRect::Fill(), Engine::Color{0, 0, 0, 0.5f}, "");
        Engine::Node& panel = ui.Image(
            "RECT_Panel", Engine::UiRect::At(Engine::Anchor::Center, {}, {600, 600}), Engine::Color::White());
        auto& popup = root.AddComponent<T>();
        popup.SetPanel(&panel);
        popup.SetCover(cover.template GetComponent<Engine::Image>());
        popup.SetPlayAnimation(animate);
        return root;
    }
};

inline int OrderOf(const Engine::Component& c) {
    return c.GetNode().GetComponent<Engine::Canvas>()->SortingOrder();
}

// The world with one canvas, "Canvas", to build widgets on.
struct UiCanvasWorld : UiWorld {
    Engine::Node* canvas = &Engine::UiBuilder::Canvas(Scenes().SceneRoot(), "Canvas", 0);
    Engine::UiBuilder ui{*canvas};
};

} // namespace UiTest
