#pragma once

#include "SpriteRef.hpp"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace GenSprites {

// Finds every sprite path that the shipped data names: any string starting with "Sprites/" in any JSON file
// under the assets folder (tables, configs, rigs). A file that does not parse is reported and skipped.
class TableScanner {
public:
    static std::vector<SpriteRef> Scan(const std::filesystem::path& assetsRoot, std::ostream& warnings);
    static void ScanText(const std::string& text, const std::string& fileStem, std::vector<SpriteRef>& out);
};

} // namespace GenSprites
