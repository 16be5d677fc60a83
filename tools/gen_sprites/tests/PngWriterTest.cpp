/*
 * Reads the encoder's output back with a small decoder written here, so the files are checked
 * against the PNG and zlib formats and not just against themselves. Chunks splits the file,
 * InflateStored or zlib unpacks the IDAT data, and Unfilter turns the filtered rows into pixels to
 * compare with TestImage. The compressed path is tested only when zlib is available. The helpers
 * report through EXPECT and carry on, so one broken file may give several failures.
 */
#include "PngWriter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef GEN_SPRITES_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

using GenSprites::PngWriter;
using Bytes = std::vector<std::uint8_t>;

// Big-endian, as PNG lengths and CRCs and the Adler-32 trailer are. The casts come before the
// shifts because a byte of 0x80 or more shifted by 24 would overflow a signed int.
std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

struct Chunk {
    std::string Type;
    Bytes Data;
};

// Splits a PNG into chunks, checking the signature and every CRC on the way.
std::vector<Chunk> Chunks(const Bytes& png) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<Chunk> out;
    std::size_t at = 8;
    // Twelve bytes frame every chunk: length, type and CRC, four each. An IEND chunk without data
    // is exactly that long.
    while (at + 12 <= png.size()) {
        std::uint32_t len = ReadU32(png, at);
        Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
                Bytes(png.begin() + at + 8, png.begin() + at + 8 + len)};
        // The CRC covers type and data but not the length, hence the start at at + 4 and the size
        // len + 4.
        EXPECT_EQ(PngWriter::Crc32(png.data() + at + 4, len + 4), ReadU32(png, at + 8 + len)) << c.Type;
        out.push_back(c);
        at += 12 + len;
    }
    // Bytes left over after the last whole chunk show up here.
    EXPECT_EQ(at, png.size());
    return out;
}

// Reads a zlib stream made only of stored blocks, as a decoder would, checking lengths and the Adler-32.
Bytes InflateStored(const Bytes& z) {
    Bytes out;
    // The two header bytes read as one big-endian number must be a multiple of 31: 0x78 0x01 is
    // 30721 = 31 * 991.
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check bits";
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        // The lowest bit marks the final block and the next two hold the type, 0 for stored. The
        // checked at() throws if the data ends before a final block appears.
        last = z.at(at) & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "block type";
        // Block lengths are little-endian, unlike the values ReadU32 reads. The second is the
        // bitwise complement of the first: 5 pairs with 0xFFFA.
        std::uint16_t len = static_cast<std::uint16_t>(z[at + 1] | (z[at + 2] << 8));
        std::uint16_t nlen = static_cast<std::uint16_t>(z[at + 3] | (z[at + 4] << 8));
        EXPECT_EQ(static_cast<std::uint16_t>(~len), nlen);
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
    }
    EXPECT_EQ(ReadU32(z, at), PngWriter::Adler32(out));
    return out;
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a 10, b 20, c 12 the
// estimate is 18 and the distances are 8, 2 and 6, so b wins. The order of ties must match the PNG
// rule or rows decode wrongly.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Each row is one filter byte followed by stride bytes. Predictions use restored bytes from out,
// so rows must go from top to bottom and bytes from left to right.
Bytes Unfilter(const Bytes& rows, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    Bytes out(stride * height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t filter = rows[y * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            int x = rows[y * (stride + 1) + 1 + i];
            // The same channel of the pixel to the left, four bytes back; neighbours outside the
            // picture count as 0.
            int a = i >= 4 ? out[y * stride + i - 4] : 0;
            int b = y > 0 ? out[(y - 1) * stride + i] : 0;
            int c = (y > 0 && i >= 4) ? out[(y - 1) * stride + i - 4] : 0;
            int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
            // The cast wraps modulo 256, undoing the encoder's byte subtraction: 250 + 10 becomes
            // 4.
            out[y * stride + i] = static_cast<std::uint8_t>(x + predicted);
        }
    }
    return out;
}

// Gradients with a hard edge and transparency: every filter type gets a chance to win somewhere.
Bytes TestImage(int width, int height) {
    Bytes px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t o = (static_cast<std::size_t>(y) * width + x) * 4;
            px[o] = static_cast<std::uint8_t>(x * 3);
            px[o + 1] = static_cast<std::uint8_t>(y * 5);
            px[o + 2] = static_cast<std::uint8_t>(x > width / 2 ? 200 : (x * y) & 0xFF);
            // The top three rows are transparent but keep their colours, so an encoder that
            // cleared hidden pixels would fail the comparison.
            px[o + 3] = static_cast<std::uint8_t>(y < 3 ? 0 : 255);
        }
    return px;
}

TEST(PngWriter, ChecksumsMatchTheirReferenceValues) {
    const std::string digits = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()),
              0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(Bytes(word.begin(), word.end())), 0x11E60398u);
    // The Adler-32 sum starts at 1, which is therefore its value for no data.
    EXPECT_EQ(PngWriter::Adler32({}), 1u);
}

TEST(PngWriter, StoredFileHoldsThePixelsExactlyAcrossManyBlocks) {
    // 200 x 100 RGBA is 80 kB of rows: more than one 64 kB stored block.
    const int w = 200, h = 100;
    Bytes px = TestImage(w, h);
    // Rows take 801 bytes with the filter byte, 80100 in total, and a stored block holds at most
    // 65535, so at least two are needed.
    std::vector<Chunk> chunks = Chunks(PngWriter::Encode(w, h, px, PngWriter::Mode::Stored));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].Type, "IHDR");
    EXPECT_EQ(ReadU32(chunks[0].Data, 0), 200u);
    EXPECT_EQ(ReadU32(chunks[0].Data, 4), 100u);
    // Byte 8 of IHDR is the bit depth and byte 9 the colour type, where 6 means RGBA.
    EXPECT_EQ(chunks[0].Data[8], 8);
    EXPECT_EQ(chunks[0].Data[9], 6);
    EXPECT_EQ(chunks[1].Type, "IDAT");
    EXPECT_EQ(chunks[2].Type, "IEND");
    EXPECT_EQ(Unfilter(InflateStored(chunks[1].Data), w, h), px);
}

#ifdef GEN_SPRITES_HAVE_ZLIB
TEST(PngWriter, CompressedFileUnfiltersToThePixels) {
    const int w = 64, h = 48;
    Bytes px = TestImage(w, h);
    std::vector<Chunk> chunks = Chunks(PngWriter::Encode(w, h, px));
    ASSERT_EQ(chunks.size(), 3u);
    // Goes in as the buffer's capacity and comes back as the unpacked length, which is why it is
    // compared again before Unfilter reads the rows: 257 * 48 = 12336 bytes.
    uLongf size = static_cast<uLongf>((w * 4 + 1) * h);
    Bytes rows(size);
    ASSERT_EQ(
        uncompress(rows.data(), &size, chunks[1].Data.data(), static_cast<uLong>(chunks[1].Data.size())),
        Z_OK);
    ASSERT_EQ(size, rows.size());
    EXPECT_EQ(Unfilter(rows, w, h), px);
}
#endif

TEST(PngWriter, RefusesPixelDataOfTheWrongSize) {
    // One byte short of 64. The next case has an empty buffer that agrees with a width of 0, so
    // the size itself must be refused.
    EXPECT_THROW(PngWriter::Encode(4, 4, Bytes(4 * 4 * 4 - 1)), std::invalid_argument);
    EXPECT_THROW(PngWriter::Encode(0, 4, {}), std::invalid_argument);
}

} // namespace
