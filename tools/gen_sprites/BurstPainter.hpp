#pragma once
#include "SpriteCatalog.hpp"

namespace GenSprites {

// One-shot battle effects (hits, deaths, drops): a short burst each, shown once where it happened
// and faded by the game, so a single frame per effect is enough.
class BurstPainter {
public:
    static void Register(SpriteCatalog& catalog);
};

} // namespace GenSprites
