#pragma once
#include "scene/Component.hpp"

namespace Brimhold {

// Re-applies the camera fit whenever the game's screen size changes (the first frame always).
class CameraResolutionAdapter : public Engine::Component {
protected:
    void Update(float dt) override;

private:
    int _lastWidth = 0;
    int _lastHeight = 0;
};

} // namespace Brimhold
