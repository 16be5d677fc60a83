#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The dropdown arrows of the settings screens: the kit's gold arrow pointing down (closed) and up
// (open). The interface does not rotate images, so each direction is a sprite of its own.
class DropdownArrowPainter {
public:
    static void Register(SpriteCatalog& catalog);
};

} // namespace GenSprites
