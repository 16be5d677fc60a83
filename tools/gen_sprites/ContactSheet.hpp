#pragma once

#include "SpriteCatalog.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace GenSprites {

// A review aid: many sprites shrunk into one grid picture over a checkerboard, to judge the set side by side.
class ContactSheet {
public:
    static void Write(const SpriteCatalog& catalog, const std::vector<std::string>& paths,
                      const std::filesystem::path& file, int cell = 160, int columns = 8);
    // Area-averaged shrink (or nearest-neighbour grow) of a canvas to the given size.
    static Canvas Resample(const Canvas& source, int width, int height);
};

} // namespace GenSprites
