#pragma once
#include "render/Sprite.hpp"
#include "support/TempFolder.hpp"
#include <cstdlib>
#include <filesystem>

namespace TestSupport {

// Where a scenario test writes its screenshots: BRIMHOLD_SCREENSHOTS keeps them for a look,
// otherwise they go with the test's data folder.
inline std::filesystem::path ShotDir(const TempFolder& data) {
    if (const char* dir = std::getenv("BRIMHOLD_SCREENSHOTS")) return dir;
    return data.Path();
}

// Mean luma (0..1) of a screenshot's box given as fractions of its size; -1 when
// the file does not load or the box is empty.
inline float MeanLuma(const std::filesystem::path& png, float x0, float y0, float x1, float y1) {
    auto sprite = Engine::Sprite::LoadFile(png);
    if (!sprite) return -1.0f;
    const auto size = sprite->PixelSize();
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(size.y * y0); y < static_cast<int>(size.y * y1); ++y)
        for (int x = static_cast<int>(size.x * x0); x < static_cast<int>(size.x * x1); ++x, ++n) {
            const auto c = sprite->PixelAt(x, y);
            sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        }
    return n ? static_cast<float>(sum / n) : -1.0f;
}

} // namespace TestSupport
