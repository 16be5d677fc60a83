#pragma once
#include "UIs/Scene/DungeonSkillHUD.hpp"

namespace Brimhold::UI {

// The HUD over a unit-dungeon run: the dungeon's name and level and the button that abandons the
// run (this dungeon has no lives). After a failure it takes the player back to the stage. In a
// skill-dungeon run it stays inactive.
class DungeonUnitHUD : public UIBase {
public:
    static DungeonUnitHUD& Build(Engine::Node& parent, Engine::Node* env);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoopEnded(bool success);
    void Close();

    Engine::Node* _env = nullptr;
    DungeonSkillHUD::Banner _banner;
    Engine::Event<bool>::Token _endToken = 0;
    Engine::Event<>::Token _closeToken = 0;
};

} // namespace Brimhold::UI
