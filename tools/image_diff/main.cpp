// image_diff A.png B.png X0 Y0 X1 Y1 [MAX]
// The mean absolute difference per colour channel (0-255) between two pictures over a box given
// in fractions of the picture (0 0 1 1: all of it). B is scaled to A's size first, so a window's
// small frame compares with a full-size headless screenshot. With MAX, exits 1 when a channel's
// mean exceeds it.
#include "support/RgbaSurface.hpp"
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using ToolSupport::LoadRgba;
using ToolSupport::Surface;

namespace {

const Uint8* Pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: image_diff A.png B.png X0 Y0 X1 Y1 [MAX]\n");
        return 2;
    }
    Surface a = LoadRgba(argv[1]);
    Surface b = LoadRgba(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "image_diff: cannot read %s: %s\n", a ? argv[2] : argv[1], IMG_GetError());
        return 2;
    }
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_SetSurfaceBlendMode(b.get(), SDL_BLENDMODE_NONE);
    if (!scaled || SDL_BlitScaled(b.get(), nullptr, scaled.get(), nullptr) != 0) {
        std::fprintf(stderr, "image_diff: %s\n", SDL_GetError());
        return 2;
    }
    const int x0 = static_cast<int>(std::atof(argv[3]) * a->w),
              y0 = static_cast<int>(std::atof(argv[4]) * a->h);
    const int x1 = static_cast<int>(std::atof(argv[5]) * a->w),
              y1 = static_cast<int>(std::atof(argv[6]) * a->h);
    if (x0 < 0 || y0 < 0 || x1 > a->w || y1 > a->h || x0 >= x1 || y0 >= y1) {
        std::fprintf(stderr, "image_diff: the box must lie inside the picture\n");
        return 2;
    }
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Uint8* p = Pixel(*a, x, y);
            const Uint8* q = Pixel(*scaled, x, y);
            for (int c = 0; c < 3; ++c) sum[c] += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c]));
        }
    const double n = static_cast<double>(x1 - x0) * (y1 - y0);
    const double mean[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
    std::printf("mean difference per channel: r %.2f g %.2f b %.2f\n", mean[0], mean[1], mean[2]);
    if (argc == 8) {
        const double max = std::atof(argv[7]);
        for (double m : mean)
            if (m > max) return 1;
    }
    return 0;
}
