#include "InGame/Battle/DungeonLoopBase.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameScenes.hpp"
#include "scene/SceneManager.hpp"

namespace Brimhold {

void DungeonLoopBase::EndDungeon(bool success) {
    if (_ended) return;
    _ended = true;
    OnLoopEnded.Invoke(success);
    SystemRegistry::Get<DungeonSystem>().Exit(success);
    // On a failure the dungeon HUD goes back once its banner has played.
    if (success && Engine::SceneManager::HasCurrent() &&
        Engine::SceneManager::Current().HasScene(GameScenes::InGame))
        Engine::SceneManager::Current().LoadScene(GameScenes::InGame);
}

} // namespace Brimhold
