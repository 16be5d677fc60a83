#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The forge bench of the stage HUD: the anvil (the forge button), the smith's hammer that strikes
// it, the strike's spark and the auto-forge switch in its two looks.
class ForgePainter {
public:
    static void Register(SpriteCatalog& catalog);

    static void Anvil(Canvas& c);
    // The hammer turned up from level by upDegrees about its grip.
    static void Hammer(Canvas& c, float upDegrees);
    static void Spark(Canvas& c);
    // Two circling arrows around a small flame; lit when auto forging runs.
    static void AutoSwitch(Canvas& c, bool on);
};

} // namespace GenSprites
