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
    // Where the other HUD parts lie (each builds its own node of that name).
    static constexpr Band PartBands[] = {
        {"GuideMission", 20, 1336, 1060, 1444}, {"EquipmentLeft", 0, 1450, 170, 1970},
        {"ForgeHUD", 170, 1450, 910, 1970},     {"EquipmentRight", 910, 1450, 1080, 1970},
        {"SkillSlots", 0, 1975, 600, 2085},     {"UnitSlots", 600, 1975, 1080, 2085},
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
