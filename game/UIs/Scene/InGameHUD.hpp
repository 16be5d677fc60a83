#pragma once

namespace Engine {
class Node;
} // namespace Engine

namespace Brimhold::UI {

class StageHUD;
class Tabs;

// Lays out the "InGame" screen's HUD under its canvas, band by band from the top: the top bar
// (profile, combat power, currencies, menu), the stage HUD, the bands the other HUD parts fill
// (guide mission, equipment columns, forge bench, skill and unit slots) and the bottom tab bar.
// The field shows through the gap between the stage HUD and the guide-mission band.
class InGameHUD {
public:
    struct Band {
        const char* name;
        float left, top, right, bottom; // reference pixels, y from the screen's top
    };
    // The bands other parts fill in; each is an empty named node until its part is wired.
    static constexpr Band OpenBands[] = {
        {"ForgeHUD", 170, 1450, 910, 1970},
    };
    static constexpr float TopBarHeight = 130.0f;
    static constexpr float TabsHeight = 190.0f;

    struct Built {
        StageHUD* stage = nullptr;
        Tabs* tabs = nullptr;
    };
    static Built Build(Engine::Node& canvas);
};

} // namespace Brimhold::UI
