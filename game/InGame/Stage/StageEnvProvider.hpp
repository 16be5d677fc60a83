#pragma once
#include "core/Event.hpp"
#include "scene/Component.hpp"
#include <optional>
#include <string>
#include <vector>

namespace Brimhold {

class BackdropRenderer;

// Keeps the stage's background and object layer in step with the stage loop: set when enabled and
// again at every wave start (so a new stage shows its pictures from its first wave).
class StageEnvProvider : public Engine::Component {
public:
    static constexpr int BehindLayer = -1000;
    static constexpr int FrontLayer = -999;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetEnv();

    // The pictures the current stage shows (none without a stage row), for loading them early.
    static std::vector<std::string> CurrentImages();

    BackdropRenderer& Behind() const { return *_behind; }
    BackdropRenderer& Front() const { return *_front; }

private:
    BackdropRenderer* _behind = nullptr;
    BackdropRenderer* _front = nullptr;
    std::optional<Engine::Event<>::Token> _waveToken;
};

} // namespace Brimhold
