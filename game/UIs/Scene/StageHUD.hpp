#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "task/CancellationToken.hpp"
#include "task/Task.hpp"

namespace Brimhold::UI {

// The stage HUD over the battle. At each wave's end it shows the loading state, plays its clear
// or fail banner and only then lets the stage loop go on. A HUD destroyed during the wait hands
// back nothing.
class StageHUD : public UIBase {
public:
    // Half the banner state's length, until the banner art exists.
    static constexpr double BannerHalfLength = 2.0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleWaveEnded(int wave, bool success);
    Engine::Task<void> HandBackAsync(bool success, Engine::CancellationToken token);

    Engine::Event<int, bool>::Token _waveEnded = 0;
};

} // namespace Brimhold::UI
