#include "engine/render/RenderHarness.hpp"
#include "render/DrawContext.hpp"
#include "ui/UiBuilder.hpp"

using namespace Engine;
using EngineTest::Near;

namespace {

const Color kArt = Color::Rgb255(200, 120, 40);

// A one-colour image: opaque ones come from a real file (a headless screenshot), so they can be
// decoded again; translucent ones are made in memory.
std::shared_ptr<Sprite> Art(const std::filesystem::path& file, std::uint8_t alpha) {
    if (alpha != 255) return Sprite::FromColor(Color{kArt.r, kArt.g, kArt.b, alpha / 255.0f}, 64, 64);
    SceneManager scenes;
    scenes.CreateNode("Camera").AddComponent<Camera2D>().SetBackgroundColor(kArt);
    auto video = Video::CreateHeadless(54, 114);
    video->Render(scenes);
    video->SaveScreenshot(file);
    return Sprite::LoadFile(file);
}

struct BackgroundFill : EngineTest::RenderHarness {
    std::uint64_t Fills() { return video->Context().GetStats().backgroundFills; }
    void Picture(const UiRect& rect, std::shared_ptr<Sprite> sprite, Color tint = Color::White()) {
        Node& canvas = UiBuilder::Canvas(scenes.SceneRoot(), "Canvas");
        UiBuilder(canvas).Image("IMG_Background", rect, std::move(sprite), tint);
    }
};

// The fill is skipped only when what is drawn first hides the whole frame; the picture must look
// the same either way.
TEST_F(BackgroundFill, IsSkippedOnlyUnderAFullScreenOpaquePicture) {
    struct Case {
        const char* what;
        std::uint8_t alpha;
        float tintAlpha;
        bool fullScreen;
        bool filled;
    } cases[] = {
        {"opaque, full screen", 255, 1.0f, true, false},
        {"translucent pixels", 128, 1.0f, true, true},
        {"faded by its tint", 255, 0.5f, true, true},
        {"opaque but smaller than the frame", 255, 1.0f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto art = Art(temp / "art.png", c.alpha);
        const UiRect rect = c.fullScreen ? UiRect::Fill() : UiRect::At(Anchor::Center, {0, 0}, {400, 400});
        Picture(rect, art, Color{1, 1, 1, c.tintAlpha});
        const auto before = Fills();
        const auto shot = Shot();
        EXPECT_EQ(Fills() - before, c.filled ? 1u : 0u);
        if (c.alpha == 255 && c.tintAlpha == 1.0f) {
            EXPECT_TRUE(Near(shot->PixelAt(270, 570), kArt));
        } else {
            // Blended over the background, so the fill really is underneath.
            EXPECT_FALSE(Near(shot->PixelAt(270, 570), kArt, 20.0f / 255.0f));
        }
        if (!c.fullScreen) {
            EXPECT_TRUE(Near(shot->PixelAt(2, 2), kBackground));
        }
        for (auto& child : scenes.SceneRoot().Children())
            if (child->Name() == "Canvas") child->Destroy();
        scenes.FreeBuried();
    }
}

TEST_F(BackgroundFill, AnEmptyFrameStillShowsTheCameraColour) {
    const auto before = Fills();
    EXPECT_TRUE(Near(Shot()->PixelAt(270, 570), kBackground));
    EXPECT_EQ(Fills() - before, 1u);
}

// Opaque art loaded from a file lives on in its texture; the CPU copy goes and comes back on demand.
TEST_F(BackgroundFill, AnUploadedOpaqueFileDropsItsPixelsAndCanDecodeThemAgain) {
    auto opaque = Art(temp / "opaque.png", 255);
    auto clear = Art({}, 100);
    auto plain = Sprite::FromColor(kArt, 64, 64); // no file to come back from
    Picture(UiRect::Fill(), opaque);
    Picture(UiRect::At(Anchor::TopLeft, {10, -10}, {50, 50}), clear);
    Picture(UiRect::At(Anchor::TopRight, {-10, -10}, {50, 50}), plain);
    Shot();
    EXPECT_FALSE(opaque->HasPixels());
    EXPECT_TRUE(clear->HasPixels()) << "translucent sprites may need a silhouette later";
    EXPECT_TRUE(plain->HasPixels());
    EXPECT_EQ(video->Context().GetStats().pixelsDropped, 1u);
    EXPECT_TRUE(Near(opaque->PixelAt(5, 5), kArt)) << "decoded again when asked";
    EXPECT_EQ(opaque->Pixels().size(), 54u * 114u * 4u);

    // Another renderer (a second video) can still make its texture from it.
    opaque->DropPixels();
    auto other = Video::CreateHeadless(54, 114);
    other->Render(scenes);
    EXPECT_EQ(other->Context().GetStats().uploads, 3u);
}

} // namespace
