/*
 * Turns RGBA pixels into a complete PNG in memory and, for Write, puts it on disk. Encode checks
 * the size, then emits the signature and the IHDR, IDAT and IEND chunks in that order. The pixels
 * pass through FilterRows and then through either zlib or Store; one flag decides both steps, so
 * rows are filtered only when they will be compressed. PutChunk frames each part with its length
 * and CRC.
 */
#include "PngWriter.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef GEN_SPRITES_HAVE_ZLIB
#include <zlib.h>
#endif

namespace GenSprites {

namespace {

// Appends v with the most significant byte first whatever the host's byte order, as PNG requires:
// 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts the data alone, while the CRC covers the type and the data, hence the
// extra 4 in its size. Exactly four characters of type are read.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts below may reallocate the buffer.
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + typeAt, data.size() + 4));
}

// Picks the neighbour closest to a + b - c, where a is left, b above and c upper left. With 100,
// 120 and 110 the estimate is 110, so c wins. Ties go to a, then b; decoders use the same order,
// and another one would restore wrong pixels.
std::uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

} // namespace

// Passing an earlier result as crc continues the checksum over the next piece, because the
// inversion on entry undoes the one on exit. With size 0 the value comes back unchanged.
std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Filled once, on the first call; each entry is the CRC step for one byte value, which saves
    // eight bit steps per input byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// Reducing after every byte keeps both sums below 65521, so nothing overflows and b fits the upper
// half. Empty data gives 1; the single byte 97 gives a = b = 98, that is 0x00620062.
std::uint32_t PngWriter::Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t v : data) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

bool PngWriter::HasZlib() {
#ifdef GEN_SPRITES_HAVE_ZLIB
    return true;
#else
    return false;
#endif
}

// Each row becomes one filter-type byte followed by its width * 4 bytes, so a 2 by 3 picture gives
// 27 bytes. The size of rgba must already be checked, as Encode does. Predictions use the
// unfiltered pixels.
std::vector<std::uint8_t> PngWriter::FilterRows(int width, int height, const std::vector<std::uint8_t>& rgba,
                                                bool adaptive) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out;
    out.reserve((stride + 1) * static_cast<std::size_t>(height));
    if (!adaptive) {
        // Filters only help a compressor; stored blocks keep the rows as they are.
        for (int y = 0; y < height; ++y) {
            out.push_back(0);
            out.insert(out.end(), rgba.begin() + static_cast<std::ptrdiff_t>(stride * y),
                       rgba.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)));
        }
        return out;
    }
    // Big pictures (the backgrounds) are smooth gradients and noise: Paeth alone does as well as trying all five.
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > 512u * 512u) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = rgba.data() + stride * y;
            const std::uint8_t* up = y > 0 ? row - stride : nullptr;
            // Filter type 4 is Paeth. A picture of exactly 512 by 512 is not above the limit and
            // still goes through the trial below.
            out.push_back(4);
            for (std::size_t i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the pixel to the left. Neighbours outside
                // the picture count as 0, as a decoder assumes.
                int a = i >= 4 ? row[i - 4] : 0;
                int b = up ? up[i] : 0;
                int c = (up && i >= 4) ? up[i - 4] : 0;
                // The cast wraps modulo 256, so 5 - 10 is stored as 251, and the decoder's
                // addition wraps back to 5.
                out.push_back(static_cast<std::uint8_t>(row[i] - Paeth(a, b, c)));
            }
        }
        return out;
    }
    // Per row, the filter with the smallest sum of absolute residuals: the usual heuristic, a good ratio.
    std::array<std::vector<std::uint8_t>, 5> candidates;
    for (auto& c : candidates) c.resize(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + stride * y;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= 4 ? row[i - 4] : 0;
            int b = up ? up[i] : 0;
            int c = (up && i >= 4) ? up[i - 4] : 0;
            // The index is the PNG filter number written before the row: none, left, up, average,
            // Paeth. The candidates cannot be reordered.
            candidates[0][i] = row[i];
            candidates[1][i] = static_cast<std::uint8_t>(row[i] - a);
            candidates[2][i] = static_cast<std::uint8_t>(row[i] - b);
            candidates[3][i] = static_cast<std::uint8_t>(row[i] - ((a + b) >> 1));
            candidates[4][i] = static_cast<std::uint8_t>(row[i] - Paeth(a, b, c));
        }
        std::size_t best = 0;
        long bestScore = -1;
        for (std::size_t f = 0; f < candidates.size(); ++f) {
            long score = 0;
            // Residuals count as signed bytes: 255 stands for -1 and costs 1, while 128 costs the
            // full 128.
            for (std::uint8_t v : candidates[f]) score += v < 128 ? v : 256 - v;
            // The negative start lets the first filter in; after that a tie keeps the lower
            // number.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                best = f;
            }
        }
        out.push_back(static_cast<std::uint8_t>(best));
        out.insert(out.end(), candidates[best].begin(), candidates[best].end());
    }
    return out;
}

std::vector<std::uint8_t> PngWriter::Store(const std::vector<std::uint8_t>& raw) {
    // A zlib stream of stored blocks: header, blocks of at most 65535 bytes, Adler-32 of the data.
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets the final block the stream needs.
    do {
        // A block's length field has 16 bits: 70000 bytes become blocks of 65535 and 4465.
        std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + len >= raw.size();
        // The lowest bit marks the last block and the zero bits above it mean "stored".
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(len & 0xFF));
        out.push_back(static_cast<std::uint8_t>(len >> 8));
        // The length is repeated with its bits inverted, low byte first: 10 is written as 0A 00 F5
        // FF.
        out.push_back(static_cast<std::uint8_t>(~len & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~len >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    PutU32(out, Adler32(raw));
    return out;
}

std::vector<std::uint8_t> PngWriter::Compress(const std::vector<std::uint8_t>& raw) {
#ifdef GEN_SPRITES_HAVE_ZLIB
    // The bound is the worst case, so the output always fits. compress2 then replaces size with
    // the real length, to which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    // Level 4: most of level 9's size at a fraction of the time on these mostly smooth pictures.
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 4) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(size);
    return out;
#else
    return Store(raw);
#endif
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                            Mode mode) {
    // The signs are tested first, since a negative value cast to size_t would become huge.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("PNG size does not match the pixel data");
    bool compress = mode == Mode::Best && HasZlib();
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<std::uint8_t> rows = FilterRows(width, height, rgba, compress);
    PutChunk(png, "IDAT", compress ? Compress(rows) : Store(rows));
    PutChunk(png, "IEND", {});
    return png;
}

void PngWriter::Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
    // Encoding comes first, so a bad size throws before any file is touched.
    std::vector<std::uint8_t> png = Encode(width, height, rgba);
    std::filesystem::path temp = file;
    // The temporary file sits beside the target, which keeps the rename within one directory.
    temp += ".tmp";
    {
        // The inner block ends the stream's life before the rename: buffered bytes must be
        // flushed, and Windows can refuse to rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open " + temp.string() + " for writing");
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) throw std::runtime_error("write failed: " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot rename " + temp.string() + ": " + ec.message());
}

} // namespace GenSprites
