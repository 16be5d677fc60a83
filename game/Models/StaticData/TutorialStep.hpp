#pragma once
#include "Common/Enums/ETutorialAnchor.hpp"
#include "Common/Enums/ETutorialGate.hpp"
#include "Common/Enums/ETutorialSignal.hpp"

namespace Brimhold {

// One step of the tutorial: the button it points at, and whether a tap over it or a game signal
// moves on.
struct TutorialStep {
    Enums::ETutorialAnchor Anchor = Enums::ETutorialAnchor::None;
    Enums::ETutorialGate Gate = Enums::ETutorialGate::TapTarget;
    Enums::ETutorialSignal Signal = Enums::ETutorialSignal::None;
    bool Dim = true;
};

} // namespace Brimhold
