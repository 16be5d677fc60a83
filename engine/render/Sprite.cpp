/*
 * Decodes image files or takes raw RGBA bytes, and serves the pixels through one shared buffer
 * whose owner may be a vector or an SDL surface. LoadFile decodes through DecodeSurface, records
 * size, pitch, format and opacity, and hands the surface to Adopt. DropPixels can then free that
 * buffer, and Pixels decodes the remembered file again on demand, accepting the result just when
 * it matches the recorded layout. The buffer fields are mutable, so these const methods change
 * shared state without a lock, and a span obtained earlier does not survive a drop.
 */
#include "render/Sprite.hpp"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// Clamps first so the cast cannot wrap, then rounds to nearest: 0.5 gives 127.5 and becomes 128,
// while 1.7 becomes 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

// Carries a buffer together with whatever keeps it alive; `bytes` points into memory held by
// `owner`, so the two must move together.
struct Sprite::Decoded {
    std::shared_ptr<const void> owner;
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelFormat format = PixelFormat::Rgba32;
};

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : _width(width), _height(height), _name(std::move(name)) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Sprite size must be positive");
    // The product is computed in size_t, since a large width times height times 4 could overflow
    // int and match a wrong buffer size.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("Sprite pixel buffer does not match its size");
    // Moving the vector keeps its heap block, and the shared owner then fixes its address for as
    // long as `_bytes` points there. Pointer and size are read before `owned` is moved from.
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
    _bytes = owned->data();
    _byteCount = owned->size();
    _owner = std::move(owned);
    _pitch = width * 4;
    _opaque = true;
    // Starts at the first alpha byte and steps one pixel at a time; one value below 255 settles
    // the answer.
    for (std::size_t i = 3; i < _byteCount; i += 4)
        if (_bytes[i] != 255) {
            _opaque = false;
            break;
        }
}

std::shared_ptr<Sprite> Sprite::FromColor(Color color, int width, int height) {
    // Sizes below 1 are raised to 1, so the constructor's size check does not throw for them.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy_n(px, 4, rgba.data() + i);
    return std::make_shared<Sprite>(width, height, std::move(rgba), "<color>");
}

namespace {

// The decoder's surface becomes the sprite's buffer: a full-screen picture is 7-10 MB, and a copy
// would hold it twice at the moment of loading. RGBA and RGB decode as they are; anything else
// (palettes, grey, 16-bit) is converted to RGBA first.
SurfacePtr DecodeSurface(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) throw std::runtime_error("Cannot load image '" + file.string() + "': " + IMG_GetError());
    const Uint32 format = loaded->format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) {
        // The old surface is still alive during the conversion, because reset() frees it after its
        // argument has been evaluated. A failed conversion leaves null here, which the next check
        // turns into an exception.
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!loaded)
            throw std::runtime_error("Cannot convert image '" + file.string() + "': " + SDL_GetError());
    }
    // Pixels of a surface that needs locking are valid just while it is locked, so the lock is
    // left in place for the callers that read them after the return.
    if (SDL_MUSTLOCK(loaded.get()) && SDL_LockSurface(loaded.get()) != 0)
        throw std::runtime_error("Cannot read image '" + file.string() + "': " + SDL_GetError());
    return loaded;
}

// Erases the surface type behind a custom deleter, so `_owner` can hold a surface or a vector
// alike.
std::shared_ptr<const void> Owning(SDL_Surface* surface) {
    return {surface, [](const void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(const_cast<void*>(s))); }};
}

// Expects 4 bytes a pixel and steps rows by pitch, so padding bytes are not mistaken for alpha.
bool AllAlphaFull(const std::uint8_t* bytes, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

} // namespace

// Replacing `_owner` releases the previous buffer, such as the 1x1 placeholder from LoadFile, so
// pointer and count must be replaced with it.
void Sprite::Adopt(Decoded decoded) const {
    _owner = std::move(decoded.owner);
    _bytes = decoded.bytes;
    _byteCount = decoded.count;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    SurfacePtr surface = DecodeSurface(file);
    const int width = surface->w, height = surface->h;
    if (width <= 0 || height <= 0) throw std::runtime_error("Image '" + file.string() + "' is empty");
    // Made empty and filled here: the vector constructor would ask for a copy.
    auto sprite = std::make_shared<Sprite>(1, 1, std::vector<std::uint8_t>(4, 255), file.stem().string());
    sprite->_width = width;
    sprite->_height = height;
    sprite->_pitch = surface->pitch;
    sprite->_format =
        surface->format->format == SDL_PIXELFORMAT_RGB24 ? PixelFormat::Rgb24 : PixelFormat::Rgba32;
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    // The format test comes first: three-byte pixels have no alpha byte, and AllAlphaFull would
    // read past the row.
    sprite->_opaque =
        sprite->_format == PixelFormat::Rgb24 || AllAlphaFull(bytes, width, height, surface->pitch);
    const std::size_t count = static_cast<std::size_t>(surface->pitch) * height;
    // Ownership passes from the unique_ptr to the shared owner, so the surface is freed once.
    // `bytes` stays valid because the surface itself is not moved.
    SDL_Surface* raw = surface.release();
    sprite->Adopt({Owning(raw), bytes, count, width, height, raw->pitch, sprite->_format});
    // From here on the sprite counts as reloadable; without a file DropPixels refuses to free
    // anything.
    sprite->_file = file;
    return sprite;
}

std::span<const std::uint8_t> Sprite::Pixels() const {
    if (_bytes || _file.empty()) return {_bytes, _byteCount};
    try {
        // A failed or mismatched decode leaves `_bytes` null, so the next call tries the file
        // again.
        SurfacePtr surface = DecodeSurface(_file);
        const bool rgb = surface->format->format == SDL_PIXELFORMAT_RGB24;
        // A file changed under us must not hand out a buffer of another size or layout.
        if (surface->w == _width && surface->h == _height && surface->pitch == _pitch &&
            rgb == (_format == PixelFormat::Rgb24)) {
            const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
            const std::size_t count = static_cast<std::size_t>(surface->pitch) * surface->h;
            SDL_Surface* raw = surface.release();
            Adopt({Owning(raw), bytes, count, _width, _height, _pitch, _format});
        }
    } catch (const std::exception&) {
        // The caller sees no pixels and reports the sprite it could not draw.
    }
    return {_bytes, _byteCount};
}

bool Sprite::DropPixels() const {
    if (_file.empty() || !_bytes) return false;
    _owner.reset();
    _bytes = nullptr;
    _byteCount = 0;
    return true;
}

// May decode the file again if the pixels were dropped. In RGB24 with a pitch of 12, pixel (2, 1)
// starts at 12 + 2 * 3 = 18.
Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const auto bytes = Pixels();
    const bool rgb = _format == PixelFormat::Rgb24;
    const std::size_t i = static_cast<std::size_t>(y) * _pitch + static_cast<std::size_t>(x) * (rgb ? 3 : 4);
    // Tests the last byte the pixel needs, which also covers the empty span left by a failed
    // reload.
    if (i + (rgb ? 2 : 3) >= bytes.size()) return Color::Clear();
    return Color::Rgb255(bytes[i], bytes[i + 1], bytes[i + 2], rgb ? 255 : bytes[i + 3]);
}

// The left and bottom borders take their share first and the opposite ones get what remains: at
// width 100, left 70 and right 50 become 70 and 30. Non-finite widths become 0.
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
    // WorldSize() divides by this value, so zero must not get in.
    if (std::isfinite(ppu) && ppu > 0.0f) _pixelsPerUnit = ppu;
}

} // namespace Engine
