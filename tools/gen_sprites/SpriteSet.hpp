#pragma once

#include "SpriteCatalog.hpp"
#include "SpriteRef.hpp"

#include <iosfwd>
#include <vector>

namespace GenSprites {

// The whole set: the built-in sprites of every painter, then one picture for each path the data names,
// chosen by the table and row it came from, with a warning for paths that only get a generic icon.
class SpriteSet {
public:
    static SpriteCatalog Build(const std::vector<SpriteRef>& refs, std::ostream& warnings);
    // A path a data file may name: relative, forward slashes, no "..", no odd characters.
    static bool IsSafePath(const std::string& path);
};

} // namespace GenSprites
