#include "render/Sprite.hpp"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : _width(width), _height(height), _rgba(std::move(rgba)), _name(std::move(name)) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Sprite size must be positive");
    if (_rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("Sprite pixel buffer does not match its size");
    _opaque = true;
    for (std::size_t i = 3; i < _rgba.size(); i += 4)
        if (_rgba[i] != 255) {
            _opaque = false;
            break;
        }
}

std::shared_ptr<Sprite> Sprite::FromColor(Color color, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy_n(px, 4, rgba.data() + i);
    return std::make_shared<Sprite>(width, height, std::move(rgba), "<color>");
}

namespace {

// Straight into the sprite's buffer: a full-screen picture is about 10 MB, and every extra copy
// costs its page faults at start-up. Palette images go through an SDL conversion first.
std::vector<std::uint8_t> Decode(const std::filesystem::path& file, int& width, int& height) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) throw std::runtime_error("Cannot load image '" + file.string() + "': " + IMG_GetError());
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!loaded)
            throw std::runtime_error("Cannot convert image '" + file.string() + "': " + SDL_GetError());
    }
    SDL_Surface& image = *loaded;
    width = image.w;
    height = image.h;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(image.w) * image.h * 4);
    if (SDL_MUSTLOCK(&image)) SDL_LockSurface(&image);
    const int result = SDL_ConvertPixels(image.w, image.h, image.format->format, image.pixels, image.pitch,
                                         SDL_PIXELFORMAT_RGBA32, out.data(), image.w * 4);
    if (SDL_MUSTLOCK(&image)) SDL_UnlockSurface(&image);
    if (result != 0)
        throw std::runtime_error("Cannot convert image '" + file.string() + "': " + SDL_GetError());
    return out;
}

} // namespace

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    int width = 0, height = 0;
    auto pixels = Decode(file, width, height);
    auto sprite = std::make_shared<Sprite>(width, height, std::move(pixels), file.stem().string());
    sprite->_file = file;
    return sprite;
}

const std::vector<std::uint8_t>& Sprite::Pixels() const {
    if (!_rgba.empty() || _file.empty()) return _rgba;
    try {
        int width = 0, height = 0;
        auto pixels = Decode(_file, width, height);
        // A file changed under us must not hand out a buffer of another size.
        if (width == _width && height == _height) _rgba = std::move(pixels);
    } catch (const std::exception&) {
        // The caller sees no pixels and reports the sprite it could not draw.
    }
    return _rgba;
}

bool Sprite::DropPixels() const {
    if (_file.empty() || _rgba.empty()) return false;
    std::vector<std::uint8_t>().swap(_rgba);
    return true;
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const auto& rgba = Pixels();
    const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    if (i + 3 >= rgba.size()) return Color::Clear();
    return Color::Rgb255(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

void Sprite::SetBorder(Border border) {
    auto clampAxis = [](float& a, float& b, float size) {
        a = std::isfinite(a) ? std::clamp(a, 0.0f, size) : 0.0f;
        b = std::isfinite(b) ? std::clamp(b, 0.0f, size - a) : 0.0f;
    };
    clampAxis(border.left, border.right, static_cast<float>(_width));
    clampAxis(border.bottom, border.top, static_cast<float>(_height));
    _border = border;
}

void Sprite::SetPixelsPerUnit(float ppu) {
    if (std::isfinite(ppu) && ppu > 0.0f) _pixelsPerUnit = ppu;
}

} // namespace Engine
