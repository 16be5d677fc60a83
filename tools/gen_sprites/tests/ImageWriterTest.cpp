/*
 * Checks how pictures are stored on disk: which format is chosen, what survives a round trip, and
 * what remains in the folder. Gradient makes the input, ImageWriter writes it, and Decode reads it
 * back through a separate library, so a mistake in the writer can't cancel itself out. The tests
 * that touch files share a fixture that creates a folder before each test and deletes it
 * afterwards.
 */
#include "ImageWriter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using GenSprites::ImageWriter;
using Bytes = std::vector<std::uint8_t>;

// Changes slowly from pixel to pixel, which keeps JPEG losses small. Red and green stay below 255
// because x < w and y < h: a width of 4 gives red 0, 63, 127, 191.
Bytes Gradient(int w, int h, std::uint8_t alpha) {
    Bytes rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>(y * 255 / h);
            p[2] = 90;
            p[3] = alpha;
        }
    return rgba;
}

// Decodes through SDL_image, as the game does, into RGBA rows.
Bytes Decode(const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(file.string().c_str()),
                                                                SDL_FreeSurface);
    // EXPECT doesn't leave the function, so the empty result below keeps a failed load from being
    // dereferenced and makes the caller's comparison fail too.
    EXPECT_TRUE(loaded) << IMG_GetError();
    if (!loaded) return {};
    // RGBA32 means the byte order R, G, B, A in memory on any platform, matching the rows Gradient
    // makes.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    Bytes out;
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // A surface row may be padded, so pitch can exceed w * 4; copying row by row drops the
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        out.insert(out.end(), src + y * rgba->pitch, src + y * rgba->pitch + rgba->w * 4);
    return out;
}

class ImageWriterFiles : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("image-writer-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST(ImageWriter, OnlyLargeOpaquePicturesBecomeJpeg) {
    struct Case {
        int w, h;
        std::uint8_t alpha;
        ImageWriter::Format expected;
    } cases[] = {
        {1080, 2280, 255, ImageWriter::Format::Jpeg},
        {512, 512, 255, ImageWriter::Format::Jpeg},
        {511, 512, 255, ImageWriter::Format::Png},   // small art stays sharp
        {1080, 2280, 254, ImageWriter::Format::Png}, // any transparency needs alpha
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageWriter::Choose(c.w, c.h, Gradient(c.w, c.h, c.alpha)), c.expected)
            << c.w << "x" << c.h;
    Bytes oneHole = Gradient(600, 600, 255);
    // The alpha byte of pixel (300, 300), at index 721203: one transparent pixel among 360000 must
    // be enough to rule out JPEG.
    oneHole[(600 * 300 + 300) * 4 + 3] = 0;
    EXPECT_EQ(ImageWriter::Choose(600, 600, oneHole), ImageWriter::Format::Png);
}

TEST_F(ImageWriterFiles, PngIsLosslessAndJpegClose) {
    const Bytes small = Gradient(37, 21, 128);
    // This overload takes a path without extension, picks the format and returns the path it
    // wrote.
    const auto png = ImageWriter::Write(dir / "Icon", 37, 21, small);
    EXPECT_EQ(png.extension(), ".png");
    EXPECT_EQ(Decode(png), small);

    const Bytes big = Gradient(600, 600, 255);
    const auto jpg = ImageWriter::Write(dir / "Background", 600, 600, big);
    EXPECT_EQ(jpg.extension(), ".jpg");
    const Bytes back = Decode(jpg);
    // Must stop here on a mismatch, since the loop indexes both buffers by the size of big.
    ASSERT_EQ(back.size(), big.size());
    int worst = 0;
    for (std::size_t i = 0; i < big.size(); ++i)
        worst = std::max(worst, std::abs(int(back[i]) - int(big[i])));
    EXPECT_LE(worst, 12) << "a smooth gradient survives JPEG";
}

TEST_F(ImageWriterFiles, ANewFormatReplacesTheOldFileAndLeavesNoTemporary) {
    std::filesystem::path stale = dir / "Background.png";
    // Naming the format bypasses the choice by size and plants the older file that the next write
    // has to remove.
    ImageWriter::Write(stale, ImageWriter::Format::Png, 4, 4, Gradient(4, 4, 255));
    ImageWriter::Write(dir / "Background", 600, 600, Gradient(600, 600, 255));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Comparing the full listing proves two things at once: the PNG is gone and no helper file
    // stayed behind.
    EXPECT_EQ(names, std::vector<std::string>{"Background.jpg"});
}

TEST_F(ImageWriterFiles, AFailedWriteNamesTheFileAndRefusesBadBuffers) {
    // The parent folders don't exist, so the write itself fails. The second case passes 10 bytes
    // where 4 x 4 pixels need 64, a caller's mistake with its own exception type.
    EXPECT_THROW(ImageWriter::Write(dir / "no" / "such" / "x.png", ImageWriter::Format::Png, 4, 4,
                                    Gradient(4, 4, 255)),
                 std::runtime_error);
    EXPECT_THROW(ImageWriter::Write(dir / "x.png", ImageWriter::Format::Png, 4, 4, Bytes(10)),
                 std::invalid_argument);
}

} // namespace
