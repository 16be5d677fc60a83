/*
 * Checks that sprites load by resource path, with optional metadata from a .sprite.json file
 * beside the image. The fixture makes its inputs in a temporary folder: images are rendered by a
 * headless video and saved, metadata is written as text. Its constructor registers the loader
 * before a test body runs, so each Load goes through Resources to files under that folder. The
 * last test uses Sprite directly and checks its buffer and size rules.
 */
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "render/Camera2D.hpp"
#include "render/Sprite.hpp"
#include "render/Video.hpp"
#include "scene/SceneManager.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct SpriteLoaderFixture : ::testing::Test {
    // Must be declared before `assets`, which is built from its path: members are initialised in
    // declaration order.
    TestSupport::TempFolder temp;
    Resources resources;
    Assets assets{temp.Path()};
    const Color gold = Color::Rgb255(230, 180, 40);

    SpriteLoaderFixture() { RegisterSpriteLoader(resources, assets); }

    // Makes a real PNG of one colour through the headless screenshot path.
    void WritePng(const std::filesystem::path& file, int w, int h) {
        SceneManager scenes;
        scenes.CreateNode("Camera").AddComponent<Camera2D>().SetBackgroundColor(gold);
        auto video = Video::CreateHeadless(w, h);
        video->Render(scenes);
        video->SaveScreenshot(file);
    }

    void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(SpriteLoaderFixture, LoadsAPngByResourcePathWithItsMetadata) {
    const auto icons = temp / "Sprites/UIs/Icon";
    WritePng(icons / "Gold.png", 27, 57); // exactly 9:19, so no bars
    WriteText(icons / "Gold.sprite.json",
              R"({"border": [3, 4, 5, 6], "pixelsPerUnit": 50, "pivot": [0.5, 0]})");

    const auto sprite = resources.Load<Sprite>("Sprites/UIs/Icon/Gold");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 27);
    EXPECT_EQ(sprite->Height(), 57);
    const Color px = sprite->PixelAt(13, 30);
    // Colours are stored as 8-bit steps, so the float may come back about one step off after the
    // round trip through the file.
    EXPECT_NEAR(px.r, gold.r, 1.5f / 255);
    EXPECT_NEAR(px.g, gold.g, 1.5f / 255);
    EXPECT_NEAR(px.b, gold.b, 1.5f / 255);
    EXPECT_EQ(sprite->GetBorder().left, 3);
    // The border array starts with the left edge and ends with the top one: [3, 4, 5, 6] gives
    // left 3 and top 6.
    EXPECT_EQ(sprite->GetBorder().top, 6);
    EXPECT_EQ(sprite->PixelsPerUnit(), 50);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 27.0f / 50.0f);
}

TEST_F(SpriteLoaderFixture, BadInputGivesNullOrDefaultsNeverACrash) {
    const auto dir = temp / "Sprites";
    EXPECT_EQ(resources.Load<Sprite>("Sprites/Missing"), nullptr);
    EXPECT_EQ(resources.Load<Sprite>("../outside"), nullptr);

    WriteText(dir / "Garbage.png", "this is not a png");
    EXPECT_EQ(resources.Load<Sprite>("Sprites/Garbage"), nullptr);

    // Broken metadata: the sprite still loads, with what could be read and defaults for the rest.
    struct Case {
        const char* json;
        float ppu;
        float left;
    };
    // Each bad field falls back alone. A border with two numbers or a negative one counts as none,
    // and a zero or textual pixelsPerUnit becomes 100. In the row with 99s the left edge is cut to
    // the 9-pixel width, which leaves nothing for the right one.
    const Case cases[] = {
        {"{ not json", 100, 0},
        {R"({"border": [1, 2], "pixelsPerUnit": 0})", 100, 0},
        {R"({"border": [-1, 2, 3, 4], "pixelsPerUnit": "fast"})", 100, 0},
        {R"({"border": [99, 0, 99, 0], "pixelsPerUnit": 64})", 64, 9}, // clamped to the image
        {R"([1, 2, 3])", 100, 0},
    };
    WritePng(dir / "Box.png", 9, 19);
    for (const auto& c : cases) {
        // The same path is loaded again with new metadata, so an answer kept from an earlier round
        // would show: the fourth row expects 64 where the others expect 100.
        WriteText(dir / "Box.sprite.json", c.json);
        const auto sprite = resources.Load<Sprite>("Sprites/Box");
        ASSERT_NE(sprite, nullptr) << c.json;
        EXPECT_EQ(sprite->PixelsPerUnit(), c.ppu) << c.json;
        EXPECT_EQ(sprite->GetBorder().left, c.left) << c.json;
        EXPECT_LE(sprite->GetBorder().left + sprite->GetBorder().right, 9.0f) << c.json;
    }
}

TEST(Sprite, RejectsABufferThatDoesNotMatchItsSize) {
    // Two by two pixels at four bytes each need 16 bytes, so 15 is one short.
    EXPECT_THROW(Sprite(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Sprite(0, 2, {}), std::invalid_argument);
    const auto white = Sprite::White();
    EXPECT_EQ(white->PixelAt(0, 0), Color::White());
    EXPECT_EQ(white->PixelAt(-1, 0), Color::Clear());
    // Loading a file directly throws, while the resource path above turns the same kind of failure
    // into null.
    EXPECT_THROW(Sprite::LoadFile("/no/such/file.png"), std::runtime_error);
}

} // namespace
