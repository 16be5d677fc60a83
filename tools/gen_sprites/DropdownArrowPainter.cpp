/*
 * Registers two 96-pixel arrows that share UiKitPainter::Arrow and differ only in angle. As y
 * grows downwards on the canvas, Pi / 2 points down and -Pi / 2 points up.
 */
#include "DropdownArrowPainter.hpp"
#include "Palette.hpp"
#include "UiKitPainter.hpp"
#include <numbers>
#include <string>

namespace GenSprites {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}

void DropdownArrowPainter::Register(SpriteCatalog& catalog) {
    const std::string common = "Sprites/UIs/Common/";
    catalog.Add(common + "Arrow_Down", 96, 96,
                [](Canvas& c) { UiKitPainter::Arrow(c, Pi / 2.0f, Palette::Gold); });
    catalog.Add(common + "Arrow_Up", 96, 96,
                [](Canvas& c) { UiKitPainter::Arrow(c, -Pi / 2.0f, Palette::Gold); });
}

} // namespace GenSprites
