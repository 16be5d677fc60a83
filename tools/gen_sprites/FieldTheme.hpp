#pragma once

#include "Color.hpp"

namespace GenSprites {

// The look of one battlefield: ground, path, props and hazards. BackgroundPainter turns it into a picture.
struct FieldTheme {
    enum class Props { Meadow, Mine, Pipes, Marsh, Basalt, Smithy, Keep, Ash, Abyss, Peak, Furnace, Crystal };

    Color GroundA;
    Color GroundB;
    Color PathA;
    Color PathB;
    Color Fog;
    Color Accent; // the glow of lava, slag, crystals or lamps
    Props Kind = Props::Meadow;
    float Cracks = 0.0f; // glowing seams in the ground, 0 to 1
    bool LavaSides = false;
    bool Embers = false;
    bool Snow = false;
    bool Rails = false;
    unsigned Seed = 1;

    // Stage 1 to 10 of the campaign; anything else falls back to stage 1.
    static FieldTheme Stage(int stage);
    static FieldTheme Meadow();
    static FieldTheme CrystalCave();
    static FieldTheme LavaCave();
};

} // namespace GenSprites
