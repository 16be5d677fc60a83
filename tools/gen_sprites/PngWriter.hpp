#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace GenSprites {

// Writes 8-bit RGBA PNG files. With zlib the rows are filtered and compressed; without it the image goes
// into stored deflate blocks, which every decoder reads, so the tool never needs an extra library.
class PngWriter {
public:
    enum class Mode {
        Best,   // zlib when the tool was built with it, else stored
        Stored, // uncompressed deflate blocks
    };
    static bool HasZlib();

    // Encodes rows of width * 4 bytes into a complete PNG file image.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                            Mode mode = Mode::Best);
    // Writes through a temporary name so a failed run never leaves a truncated PNG behind.
    static void Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::vector<std::uint8_t>& data);

private:
    static std::vector<std::uint8_t> FilterRows(int width, int height, const std::vector<std::uint8_t>& rgba,
                                                bool adaptive);
    static std::vector<std::uint8_t> Store(const std::vector<std::uint8_t>& raw);
    static std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& raw);
};

} // namespace GenSprites
