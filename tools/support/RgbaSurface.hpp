#pragma once
// For the picture tools: SDL surfaces that free themselves, loaded as 32-bit RGBA so that pixels
// can be read and blitted without caring how the file stored them.
#include <SDL.h>
#include <SDL_image.h>
#include <memory>

namespace ToolSupport {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture in `file` as RGBA32; null when it does not load.
inline Surface LoadRgba(const char* file) {
    Surface loaded(IMG_Load(file));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

} // namespace ToolSupport
