/*
 * Puts a close button over a dungeon run and listens for the run's end while the HUD is enabled.
 * OnEnable subscribes to the current loop's end event and to the button, and OnDisable undoes
 * both, so the HUD can be switched off and on without doubled handlers.
 */
#include "UIs/Scene/DungeonHUD.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameScenes.hpp"
#include "scene/SceneManager.hpp"
#include "ui/Anchor.hpp"
#include "ui/Button.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

DungeonHUD& DungeonHUD::Build(Engine::Node& parent) {
    Engine::Node& root = parent.AddChild("DungeonHUD");
    Engine::UiBuilder ui(root);
    ui.Button("BTN_Close", Engine::UiRect::At(Engine::Anchor::TopRight, {-70, -70}, {110, 110}),
              Engine::Color::Rgb255(140, 60, 60), "X");
    DungeonHUD& hud = root.AddComponent<DungeonHUD>();
    return hud;
}

void DungeonHUD::OnEnable() {
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    // The event's address is kept so that OnDisable unsubscribes from the very event used here,
    // without asking the system for its loop again. The event must therefore outlive the
    // subscription.
    _boundEvent = &dungeons.RuntimeLoop().OnLoopEnded;
    _loopEnded = _boundEvent->Subscribe([this](bool success) { HandleLoopEnded(success); });
    if (Engine::Node* close = GetNode().FindChild("BTN_Close"))
        if (auto* button = close->GetComponent<Engine::Button>())
            button->AddClickListener([this] { Close(); });
}

void DungeonHUD::OnDisable() {
    if (_boundEvent && _loopEnded) _boundEvent->Unsubscribe(_loopEnded);
    _boundEvent = nullptr;
    _loopEnded = 0;
    if (Engine::Node* close = GetNode().FindChild("BTN_Close"))
        if (auto* button = close->GetComponent<Engine::Button>()) button->RemoveAllClickListeners();
}

// Ends the run through the system; the scene change is left to HandleLoopEnded.
void DungeonHUD::Close() { SystemRegistry::Get<DungeonSystem>().AbortRuntimeLoop(); }

void DungeonHUD::HandleLoopEnded(bool success) {
    // The scene manager and the target scene are both checked before loading, so a failure without
    // either leaves the player where they are.
    if (success || !Engine::SceneManager::HasCurrent() ||
        !Engine::SceneManager::Current().HasScene(GameScenes::InGame))
        return;
    Engine::SceneManager::Current().LoadScene(GameScenes::InGame);
}

} // namespace Brimhold::UI
