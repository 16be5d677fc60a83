/*
 * Checks that PNG and JPEG art keeps its own pixel format and shows the same picture when read,
 * when drawn and when read again after its pixels were dropped. TwoTone renders the art in a scene
 * of its own, saves it and loads the file; the harness scene then draws it over the full frame,
 * and the screenshot is sampled at the same points as the source. Both scenes take turns as the
 * current one.
 */
#include "engine/render/RenderHarness.hpp"
#include "ui/UiBuilder.hpp"

using namespace Engine;
using EngineTest::Near;

namespace {

const Color kLeft = Color::Rgb255(200, 120, 40);
const Color kRight = Color::Rgb255(30, 90, 220);

struct SpritePixels : EngineTest::RenderHarness {
    // One twentieth of the 1080 by 2280 reference, so there are no bars and the 540-unit right
    // half covers exactly columns 27 to 53.
    SpritePixels() : RenderHarness(54, 114) {}

    void Picture(const UiRect& rect, std::shared_ptr<Sprite> sprite) {
        Node& canvas = UiBuilder::Canvas(scenes.SceneRoot(), "Canvas");
        UiBuilder(canvas).Image("IMG", rect, std::move(sprite));
    }

    // Left half one colour, right half another: a wrong row length shears the edge between them.
    std::shared_ptr<Sprite> TwoTone(const std::filesystem::path& file) {
        SceneManager art;
        SceneManager::SetCurrent(&art);
        art.CreateNode("Camera").AddComponent<Camera2D>().SetBackgroundColor(kLeft);
        Node& canvas = UiBuilder::Canvas(art.SceneRoot(), "Canvas");
        UiBuilder(canvas).Image("Right", UiRect::At(Anchor::RightStretch, {0, 0}, {540, 0}), kRight);
        auto maker = Video::CreateHeadless(54, 114);
        maker->Render(art);
        maker->SaveScreenshot(file);
        // Put back before `art` is destroyed on return, so the current manager is never a dead
        // one.
        SceneManager::SetCurrent(&scenes);
        return Sprite::LoadFile(file);
    }

    static void ExpectTwoTone(const Sprite& image, const std::string& what) {
        // A wrong row length shifts each row a little further than the last, so the bottom row
        // shows it most clearly.
        for (int y : {0, 57, 113}) {
            EXPECT_TRUE(Near(image.PixelAt(8, y), kLeft, 6.0f / 255.0f)) << what << " left, row " << y;
            EXPECT_TRUE(Near(image.PixelAt(45, y), kRight, 6.0f / 255.0f)) << what << " right, row " << y;
        }
    }
};

// Pictures keep the decoder's layout: JPEG as three bytes a pixel with padded rows, PNG as RGBA.
// Reading, drawing, and decoding again after the copy was dropped must all see the same picture.
TEST_F(SpritePixels, JpegStaysThreeBytesAPixelAndReadsAndDrawsLikePng) {
    const struct {
        const char* file;
        Sprite::PixelFormat format;
        int bytesPerPixel;
    } cases[] = {
        {"art.png", Sprite::PixelFormat::Rgba32, 4},
        {"art.jpg", Sprite::PixelFormat::Rgb24, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto art = TwoTone(temp / c.file);
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->Format(), c.format);
        EXPECT_TRUE(art->IsOpaque());
        // 54 pixels of three bytes make 162 bytes, but rows may be padded, so this is only a lower
        // bound.
        EXPECT_GE(art->Pitch(), art->Width() * c.bytesPerPixel);
        EXPECT_EQ(art->Pixels().size(), static_cast<std::size_t>(art->Pitch()) * art->Height());
        ExpectTwoTone(*art, "read");

        Picture(UiRect::Fill(), art);
        ExpectTwoTone(*Shot(), "drawn");
        EXPECT_FALSE(art->HasPixels()) << "uploaded opaque art drops its copy";
        ExpectTwoTone(*art, "decoded again");
        // Without this the first round's canvas would still be in the scene when the second
        // picture is drawn.
        for (auto& child : scenes.SceneRoot().Children())
            if (child->Name() == "Canvas") child->Destroy();
        scenes.FreeBuried();
    }
}

} // namespace
