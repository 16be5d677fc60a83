#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The title screen: night sky over the mountains with the forge burning below, the twinkle, the emblem, the glow.
class SplashPainter {
public:
    static void Register(SpriteCatalog& catalog);

    static void Background(Canvas& c);
    static void Star(Canvas& c);
    static void Logo(Canvas& c);
    static void Glow(Canvas& c);
    // The night sky with stars and moon, shared with the dungeon thumbnails.
    static void NightSky(Canvas& c, float horizonY, unsigned seed);
    // A mountain ridge: everything below a jagged line between minY and maxY.
    static Shape Ridge(float width, float minY, float maxY, float bottom, unsigned seed, float step);
};

} // namespace GenSprites
