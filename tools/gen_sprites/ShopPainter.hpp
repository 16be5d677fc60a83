#pragma once

#include "Canvas.hpp"

namespace GenSprites {

// Shop product icons: the reward currency piled up, more of it for bigger bundles, on a crate for the largest.
class ShopPainter {
public:
    static void Bundle(Canvas& c, int currency, long amount);
    // How many icons a bundle shows: 1, 3 or 5.
    static int PileSize(int currency, long amount);
};

} // namespace GenSprites
