#pragma once

namespace Engine {
class SceneManager;
}

namespace Brimhold {

// Registers the game's scenes by name: "Splash" (first), "InGame" and "Dungeon".
class GameScenes {
public:
    static constexpr const char* Splash = "Splash";
    static constexpr const char* InGame = "InGame";
    static constexpr const char* Dungeon = "Dungeon";

    static void Register(Engine::SceneManager& scenes);
};

} // namespace Brimhold
