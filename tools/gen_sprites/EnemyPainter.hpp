#pragma once

#include "SpriteCatalog.hpp"

#include <string>

namespace GenSprites {

// The twelve enemy looks, facing right on a 160 x 160 design box with the feet at y 150, in the order of the
// enemy table (ids 5001-5006, 6001-6003, 7001-7003):
// 0 soot sprite, 1 rust beetle, 2 slag slime, 3 cinder bat, 4 scrap goblin, 5 ash wraith (normals, 160 px);
// 6 iron troll, 7 magma hound, 8 clockwork knight (elites, 200 px, with a violet ring);
// 9 slag king, 10 rust wyrm, 11 ash titan (bosses, 300 px, with a red ring).
class EnemyPainter {
public:
    static constexpr int LookCount = 12;
    enum class Tier { Normal, Elite, Boss };

    static void Register(SpriteCatalog& catalog);
    // The rig name of a look ("SootSprite"), and back; -1 for a name that is no look.
    static const char* LookName(int look);
    static int LookOfName(const std::string& name);
    static Tier TierOf(int look);
    static int PixelSize(int look);
    static void Draw(Canvas& c, int look);
    // The figure alone in design units, without ring and outline.
    static void Figure(Canvas& c, int look);
    // Markers the enemy view shows under elites and bosses.
    static void Ring(Canvas& c, Color color);
};

} // namespace GenSprites
