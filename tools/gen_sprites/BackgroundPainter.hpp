#pragma once

#include "FieldTheme.hpp"
#include "SpriteCatalog.hpp"

namespace GenSprites {

// Battlefields seen from above at a slant (1080 x 2280, the 9:19 screen): themed ground, a path that runs
// from the hero at the bottom to where the enemies come from at the top, props off the path, hazards.
// Each stage also gets an object layer: tall props at the side edges, transparent in the middle.
class BackgroundPainter {
public:
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 2280.0f;

    static void Register(SpriteCatalog& catalog);
    static void AddStage(SpriteCatalog& catalog, const std::string& path, int stage, bool objects);

    static void Field(Canvas& c, const FieldTheme& t);
    static void Objects(Canvas& c, const FieldTheme& t);
    // The dungeon cards: a landscape scene for each dungeon, and its difficulty badge.
    static void Thumbnail(Canvas& c, bool unitDungeon);
    static void Difficulty(Canvas& c, bool unitDungeon);

    static float PathCenter(float y, unsigned seed);
    static float PathWidth(float y);
};

} // namespace GenSprites
