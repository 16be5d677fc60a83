#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"

namespace Brimhold::UI {

// The HUD over a dungeon run: its close button leaves the run, and after a failure it takes the
// player back to the stage (a clear goes back by the loop itself).
class DungeonHUD : public UIBase {
public:
    // Builds the HUD's close button under `parent` and the component on it.
    static DungeonHUD& Build(Engine::Node& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleLoopEnded(bool success);
    void Close();

    Engine::Event<bool>::Token _loopEnded = 0;
    Engine::Event<bool>* _boundEvent = nullptr;
};

} // namespace Brimhold::UI
