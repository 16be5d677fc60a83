#pragma once
#include "scene/Component.hpp"

namespace Brimhold {

// Placed in the stage scene: begins the tutorial in the scene's first frame.
class TutorialStarter : public Engine::Component {
protected:
    void Start() override;
};

} // namespace Brimhold
