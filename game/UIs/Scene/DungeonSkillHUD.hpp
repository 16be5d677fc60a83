#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include <vector>

namespace Engine {
class Image;
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;

// The HUD over a skill-dungeon run: the dungeon's name and level, one heart per life (grey once
// lost) and the button that abandons the run. After a failure it takes the player back to the
// stage; a clear goes back by the loop itself. In a unit-dungeon run it stays inactive.
class DungeonSkillHUD : public UIBase {
public:
    static constexpr Engine::Color LifeOn{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color LifeOff{0.3f, 0.3f, 0.3f, 1.0f};

    // Builds the HUD under `parent`; `env` is the dungeon's backdrop, shown while the HUD is.
    static DungeonSkillHUD& Build(Engine::Node& parent, Engine::Node* env);

    // The name plate shared with the unit dungeon's HUD: banner, name, level and close button.
    struct Banner {
        Engine::Node* context = nullptr;
        Localizer* name = nullptr;
        Localizer* level = nullptr;
        UIButton* close = nullptr;
    };
    static Banner BuildBanner(Engine::Node& root);
    // Shows the dungeon's backdrop and plate, with its name and the level being played.
    static void ShowBanner(const Banner& banner, Engine::Node* env, Enums::EDungeonType type);
    // A failed run goes back to the stage; a clear is taken back by its loop.
    static void ReturnAfterFailure(bool success);

    const std::vector<Engine::Image*>& Lifes() const { return _lifes; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLife(int remain);
    void OnLoopEnded(bool success);
    void Close();

    Engine::Node* _env = nullptr;
    Banner _banner;
    std::vector<Engine::Image*> _lifes;
    Engine::Event<int>::Token _lifeToken = 0;
    Engine::Event<bool>::Token _endToken = 0;
    Engine::Event<>::Token _closeToken = 0;
};

} // namespace Brimhold::UI
