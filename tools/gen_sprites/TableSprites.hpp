#pragma once

#include "SpriteCatalog.hpp"
#include "SpriteRef.hpp"

#include <iosfwd>
#include <vector>

namespace GenSprites {

// Gives every sprite path that the data names a picture: by the table and row it came from and by the shape of
// the path (".../Equipment/<id>", ".../Currency/<name>", ".../Shop/<n>", "Sprites/Projectile/...", a rig's name).
// A path nothing fits gets a generic icon and a warning, so every named file exists.
class TableSprites {
public:
    struct Summary {
        int Named = 0;    // distinct safe paths the data names
        int Generic = 0;  // of those, how many only got a generic picture
        int Rejected = 0; // paths refused as unsafe
    };

    static Summary Resolve(SpriteCatalog& catalog, const std::vector<SpriteRef>& refs,
                           std::ostream& warnings);

private:
    static bool ByKind(SpriteCatalog& catalog, const SpriteRef& ref);
};

} // namespace GenSprites
