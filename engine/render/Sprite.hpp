#pragma once
#include "core/Object.hpp"
#include "core/Vec2.hpp"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A loaded image: its pixels (from which a renderer makes its texture when it first draws the
// sprite), an optional 9-slice border and the pixels-per-unit that gives its size in the world.
// Pixels are RGBA bytes, except opaque pictures decoded without alpha (JPEG), which keep their
// three bytes a pixel: a full-screen background is 7.4 MB instead of 9.8. Rows may be padded
// (Pitch). Pixels never change after loading; a sprite decoded from a file may drop its CPU copy
// once uploaded (DropPixels) and decodes the file again if the pixels are asked for later.
class Sprite : public Object {
public:
    enum class PixelFormat { Rgba32, Rgb24 };

    // Border widths in pixels: the parts that do not stretch when the sprite is 9-sliced.
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    };

    // `rgba` holds width * height * 4 bytes, rows top to bottom; throws std::invalid_argument otherwise.
    Sprite(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});

    // A plain sprite of one colour; white is the neutral base for tinted quads.
    static std::shared_ptr<Sprite> FromColor(Color color, int width = 4, int height = 4);
    static std::shared_ptr<Sprite> White() { return FromColor(Color::White()); }
    // Decodes an image file (PNG and the other formats SDL_image reads). Throws
    // std::runtime_error naming the file when it is missing or cannot be decoded.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 PixelSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Height() rows of Pitch() bytes in Format(), top row first. Empty only when the pixels were
    // dropped and the file can no longer be decoded.
    std::span<const std::uint8_t> Pixels() const;
    PixelFormat Format() const { return _format; }
    int Pitch() const { return _pitch; }
    // Every pixel has full alpha: drawn over the whole frame it hides everything below.
    bool IsOpaque() const { return _opaque; }
    // Frees the CPU copy when the file can give it back; returns whether it did.
    bool DropPixels() const;
    bool HasPixels() const { return _bytes != nullptr; }
    // The pixel at (x, y) from the top-left; transparent outside the image.
    Color PixelAt(int x, int y) const;

    const std::string& Name() const { return _name; }

    const Border& GetBorder() const { return _border; }
    // Clamped so the borders fit inside the image.
    void SetBorder(Border border);
    bool HasBorder() const { return !_border.IsZero(); }

    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Non-positive or non-finite values are refused (the old value stays).
    void SetPixelsPerUnit(float ppu);
    // Size in world units at scale 1.
    Vec2 WorldSize() const { return PixelSize() / _pixelsPerUnit; }

    // 0..1 from the bottom-left: the point that sits on the node's position.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }

private:
    struct Decoded;
    void Adopt(Decoded decoded) const;

    int _width;
    int _height;
    // A cache of the file for sprites with a source file: the decoder's own buffer, not a copy.
    mutable std::shared_ptr<const void> _owner;
    mutable const std::uint8_t* _bytes = nullptr;
    mutable std::size_t _byteCount = 0;
    PixelFormat _format = PixelFormat::Rgba32;
    int _pitch = 0;
    std::filesystem::path _file;
    bool _opaque = false;
    std::string _name;
    Border _border;
    float _pixelsPerUnit = 100.0f;
    Vec2 _pivot{0.5f, 0.5f};
};

} // namespace Engine

#include "render/SpriteLoader.hpp"
