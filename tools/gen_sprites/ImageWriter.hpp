#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace GenSprites {

// Writes painted sprites through SDL_image. Large fully opaque pictures (backgrounds) go out as
// JPEG, which decodes an order of magnitude faster than PNG at full-screen size and needs no alpha;
// everything else stays lossless PNG. The game finds either by the extension-less resource path.
class ImageWriter {
public:
    enum class Format { Png, Jpeg };

    // Opaque pictures of at least this many pixels are stored as JPEG.
    static constexpr std::int64_t JpegMinPixels = 512 * 512;
    static constexpr int JpegQuality = 92;

    static Format Choose(int width, int height, const std::vector<std::uint8_t>& rgba);
    static const char* Extension(Format format);

    // Writes `base` plus the format's extension through a temporary name, so a failed run never
    // leaves a truncated file, and removes the picture's file in the other format (left by an
    // older build), so the loader cannot pick a stale one. Returns the file written.
    static std::filesystem::path Write(const std::filesystem::path& base, int width, int height,
                                       const std::vector<std::uint8_t>& rgba);
    static void Write(const std::filesystem::path& file, Format format, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
};

} // namespace GenSprites
