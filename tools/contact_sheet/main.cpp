// contact_sheet OUT.png|OUT.jpg COLUMNS CELL_WIDTH IMAGE...
// Shrinks the screenshots of a play-through into one grid picture, in the order given, so the
// whole session can be looked at side by side.
#include "support/RgbaSurface.hpp"
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using ToolSupport::LoadRgba;
using ToolSupport::Surface;

int main(int argc, char** argv) {
    // The program name, three settings and at least one picture make five, so images[0] below
    // exists.
    if (argc < 5) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS CELL_WIDTH IMAGE...\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, so the check below turns that away too.
    const int columns = std::atoi(argv[2]);
    const int cellWidth = std::atoi(argv[3]);
    if (columns <= 0 || cellWidth <= 0) {
        std::fprintf(stderr, "contact_sheet: COLUMNS and CELL_WIDTH must be positive\n");
        return 2;
    }
    std::vector<Surface> images;
    // One unreadable picture ends the run here, before any output is written.
    for (int i = 4; i < argc; ++i) {
        Surface image = LoadRgba(argv[i]);
        if (!image) {
            std::fprintf(stderr, "contact_sheet: cannot read %s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        images.push_back(std::move(image));
    }
    // Every cell takes the first picture's proportions (the game's screenshots share one size).
    const int cellHeight = cellWidth * images[0]->h / images[0]->w;
    const int gap = 8;
    const int count = static_cast<int>(images.size());
    // Rounds up so that a part-filled last row still gets its space: 7 pictures in 3 columns give
    // (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // Each cell brings the gap before it, and one more gap closes the far edge: 3 columns of 200
    // pixels need 3 * 208 + 8 = 632.
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(
        0, columns * (cellWidth + gap) + gap, rows * (cellHeight + gap) + gap, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) return 1;
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 24, 20, 30, 255));
    for (int i = 0; i < count; ++i) {
        // With 3 columns, picture 4 lands in column 1 of row 1, both counted from 0.
        SDL_Rect cell{gap + (i % columns) * (cellWidth + gap), gap + (i / columns) * (cellHeight + gap),
                      cellWidth, cellHeight};
        // Copies the pixels as they are, alpha included, instead of blending them with the
        // background.
        SDL_SetSurfaceBlendMode(images[i].get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(images[i].get(), nullptr, sheet.get(), &cell) != 0) {
            std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
            return 1;
        }
    }
    const std::string out = argv[1];
    // The length test keeps size() - 4 from wrapping round on a short name. Names without this
    // exact ending are written as PNG.
    const bool jpeg = out.size() > 4 && out.compare(out.size() - 4, 4, ".jpg") == 0;
    if ((jpeg ? IMG_SaveJPG(sheet.get(), argv[1], 85) : IMG_SavePNG(sheet.get(), argv[1])) != 0) {
        std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    return 0;
}
