/*
 * Renders small scenes without a window and checks single pixels of the resulting image. The
 * harness supplies the scene manager, camera, video and temporary folder, and Shot renders the
 * current scene and returns the picture, so a test changes nodes and then takes another shot to
 * see the effect. Expected positions come from the camera's scale of 114 pixels per unit, with
 * image rows counted downwards. The last tests cover screenshot and window errors, which must
 * carry a useful message.
 */
#include "engine/render/RenderHarness.hpp"
#include "render/DrawContext.hpp"
#include "render/LineRenderer.hpp"
#include "render/ParticleEmitter.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <fstream>
#include <stdexcept>

using namespace Engine;
using EngineTest::Near;

namespace {

const Color kRed = Color::Rgb255(255, 0, 0);
const Color kGreen = Color::Rgb255(0, 255, 0);
const Color kBlue = Color::Rgb255(0, 0, 255);

struct HeadlessRender : EngineTest::RenderHarness {
    SpriteRenderer& Square(const char* name, Color color, Vec2 at) {
        Node& node = scenes.CreateNode(name);
        node.SetLocalPosition(at);
        auto& renderer = node.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite::FromColor(color, 100, 100)); // 1 world unit at 100 px per unit
        return renderer;
    }
    // The canvas works in 1080x2280 reference units, twice the output's size. The box is 1000 wide
    // and centred, so it covers output x 20 to 520. The label belongs to its node, and the
    // reference is valid only as long as that node lives.
    Label& Text(const std::string& text, float size = 72) {
        Node& canvas = UiBuilder::Canvas(scenes.SceneRoot(), "Canvas");
        Node& node =
            UiBuilder(canvas).Label("TXT", UiRect::At(Anchor::TopCenter, {0, -100}, {1000, 200}), text, size);
        return *node.GetComponent<Label>();
    }
};

// The default camera shows 10 units of height on 1140 output pixels: 114 pixels per unit, and
// world (0, 0) at the centre (270, 570) of the 540x1140 image.
TEST_F(HeadlessRender, ASmallSceneWithASpriteAndAKoreanLabelReachesThePng) {
    Square("Red", kRed, {0.0f, -2.0f});
    Text("대장간 환영합니다");
    const auto shot = Shot();
    ASSERT_EQ(shot->Width(), 540);
    ASSERT_EQ(shot->Height(), 1140);

    // World y = -2 is 2 * 114 = 228 rows below the centre. The sprite reaches 57 pixels to each
    // side, so the probe at 60 just misses it.
    EXPECT_TRUE(Near(shot->PixelAt(270, 570 + 228), kRed)) << EngineTest::Describe(shot->PixelAt(270, 798));
    EXPECT_TRUE(Near(shot->PixelAt(270 + 60, 570 + 228), kBackground)) << "the sprite is one unit wide";
    // The label's box spans output y 50..150; glyphs make many pixels that are not background.
    EXPECT_GT(EngineTest::CountDiffering(*shot, 20, 50, 520, 150, kBackground), 500);
    EXPECT_EQ(EngineTest::CountDiffering(*shot, 0, 300, 540, 500, kBackground), 0)
        << "nothing drawn elsewhere";
}

TEST_F(HeadlessRender, HangulGlyphsAreRealGlyphsNotPlaceholders) {
    // A font without Hangul draws the same empty box for every syllable; real glyphs differ.
    Label& label = Text("대");
    const auto first = Shot();
    label.SetText("간");
    const auto second = Shot();
    int differing = 0;
    // Scans only the middle of the label's box, where the single centred syllable is drawn. The
    // 0.1 tolerance and the minimum of 50 pixels keep slight edge differences from counting as
    // another glyph.
    for (int y = 50; y < 150; ++y)
        for (int x = 200; x < 340; ++x)
            if (!Near(first->PixelAt(x, y), second->PixelAt(x, y), 0.1f)) ++differing;
    EXPECT_GT(differing, 50);
}

TEST_F(HeadlessRender, SortingLayerThenOrderThenTreeOrderDecideWhatIsOnTop) {
    // All three squares cover the same spot, so the centre pixel tells which one was drawn last.
    auto& red = Square("Red", kRed, {});
    auto& green = Square("Green", kGreen, {});
    auto& blue = Square("Blue", kBlue, {});
    red.SetSortingLayer(1);
    green.SetOrderInLayer(5);
    blue.SetOrderInLayer(5);
    EXPECT_TRUE(Near(Shot()->PixelAt(270, 570), kRed)) << "higher layer wins though first in the tree";

    // With the layers equal, order decides: red falls behind the two at 5, and the tie between
    // those goes to blue, created after green.
    red.SetSortingLayer(0);
    EXPECT_TRUE(Near(Shot()->PixelAt(270, 570), kBlue)) << "same layer and order: later in the tree wins";

    green.SetOrderInLayer(6);
    EXPECT_TRUE(Near(Shot()->PixelAt(270, 570), kGreen));

    // Two different ways to hide a renderer: switching off the component, and deactivating its
    // node.
    green.SetEnabled(false);
    blue.GetNode().SetActive(false);
    EXPECT_TRUE(Near(Shot()->PixelAt(270, 570), kRed)) << "disabled and hidden renderers are not drawn";
}

TEST_F(HeadlessRender, FlashPullsTheColourTowardsTheFlashColour) {
    auto& sprite = Square("Hit", kBlue, {});
    struct Case {
        float amount;
        Color flash;
        Color expected;
    };
    // Flash is a linear mix. Blue halfway to white gives 0 + 0.5 * 255, about 128, for red and
    // green, while the blue channel is already full.
    const Case cases[] = {
        {0.0f, Color::White(), kBlue},
        {0.5f, Color::White(), Color::Rgb255(128, 128, 255)},
        {1.0f, Color::White(), Color::White()},
        {1.0f, kRed, kRed},
    };
    for (const auto& c : cases) {
        sprite.SetFlashAmount(c.amount);
        sprite.SetFlashColor(c.flash);
        const auto shot = Shot();
        EXPECT_TRUE(Near(shot->PixelAt(270, 570), c.expected, 4.0f / 255.0f))
            << "flash " << c.amount << " gives " << EngineTest::Describe(shot->PixelAt(270, 570));
        // The sprite ends 57 pixels from the centre, so 70 is outside it.
        EXPECT_TRUE(Near(shot->PixelAt(270 + 70, 570), kBackground)) << "the flash stays inside the sprite";
    }
}

TEST_F(HeadlessRender, ScaleRotationFlipAndAlphaShapeTheSprite) {
    auto& sprite = Square("Box", kRed, {});
    sprite.GetNode().SetLocalScale({2.0f, 0.5f}); // 228 x 57 pixels
    auto shot = Shot();
    // Half of 228 is 114, so 100 to the right is inside; half of 57 is 28.5, so 40 above is
    // outside.
    EXPECT_TRUE(Near(shot->PixelAt(270 + 100, 570), kRed));
    EXPECT_TRUE(Near(shot->PixelAt(270, 570 - 40), kBackground));

    // Scale applies before rotation, so the quarter turn swaps the drawn width and height, and the
    // two probes swap axes with them.
    sprite.GetNode().SetLocalRotation(90.0f); // now 57 wide, 228 tall
    shot = Shot();
    EXPECT_TRUE(Near(shot->PixelAt(270, 570 - 100), kRed));
    EXPECT_TRUE(Near(shot->PixelAt(270 + 100, 570), kBackground));

    sprite.GetNode().SetLocalRotation(0.0f);
    sprite.SetAlpha(0.5f);
    shot = Shot();
    // Half alpha over the background is the average of both colours. Red has no green or blue, so
    // those channels are just half the background's.
    const Color half{(1.0f + kBackground.r) * 0.5f, kBackground.g * 0.5f, kBackground.b * 0.5f, 1.0f};
    EXPECT_TRUE(Near(shot->PixelAt(270, 570), half, 4.0f / 255.0f))
        << EngineTest::Describe(shot->PixelAt(270, 570));
}

TEST_F(HeadlessRender, LinesAndParticlesDrawWhereTheCameraSees) {
    Node& lineNode = scenes.CreateNode("Line");
    auto& line = lineNode.AddComponent<LineRenderer>();
    line.SetPoints({{-2.0f, 1.0f}, {2.0f, 1.0f}});
    line.SetWidth(0.2f); // 23 pixels
    line.SetColor(kGreen);
    Node& sparks = scenes.CreateNode("Sparks");
    sparks.SetLocalPosition({0.0f, -1.0f});
    auto& emitter = sparks.AddComponent<ParticleEmitter>();
    auto settings = emitter.GetSettings();
    // Zero speed keeps the particles on the emitter, and equal start and end values make their
    // look independent of age. With the rate at 0, only Emit adds any, so the count is exact.
    settings.speedMin = settings.speedMax = 0.0f;
    settings.startColor = settings.endColor = kBlue;
    settings.startSize = settings.endSize = 0.5f;
    settings.rate = 0.0f;
    emitter.SetSettings(settings);
    emitter.Emit(3);
    ASSERT_EQ(emitter.Particles().size(), 3u);

    // The camera follows its node: moving it right moves everything left on screen.
    camera->GetNode().SetLocalPosition({1.0f, 0.0f});
    const auto shot = Shot();
    // With the camera at x = 1, world x = 0 lands 114 pixels left of the centre, and world y = 1
    // lies 114 above it.
    EXPECT_TRUE(Near(shot->PixelAt(270 - 114, 570 - 114), kGreen));
    // The line is 0.2 * 114, about 23 pixels thick, so 20 above its middle is past the 11.4 pixel
    // half width.
    EXPECT_TRUE(Near(shot->PixelAt(270 - 114, 570 - 114 - 20), kBackground));
    // This pixel is world x = 3, one unit past the line's end.
    EXPECT_TRUE(Near(shot->PixelAt(270 + 114 * 2, 570 - 114), kBackground)) << "the line ends at x = 2";
    EXPECT_TRUE(Near(shot->PixelAt(270 - 114, 570 + 114), kBlue));

    // Steps just beyond the lifetime, so the check does not hang on how a particle exactly at its
    // limit is treated.
    emitter.Simulate(settings.lifetime + 0.01f);
    EXPECT_TRUE(emitter.Particles().empty()) << "particles die at the end of their life";
}

TEST_F(HeadlessRender, AStaticLabelIsRasterisedOnce) {
    Label& label = Text("골드 1,000");
    Shot();
    // Taken after the first frame, because that frame has to rasterise the text once; the later
    // checks count only what is added to it.
    const auto first = video->Context().GetStats().rasterizations;
    Shot();
    // A press or a pop-in stretches the cached image instead of rasterising again.
    for (float zoom : {0.95f, 0.7f, 0.33f, 1.0f}) {
        label.GetNode().SetLocalScale({zoom, zoom});
        Shot();
    }
    EXPECT_EQ(video->Context().GetStats().rasterizations, first);
    label.SetText("골드 1,001");
    Shot();
    // Exactly one more: changed text needs a new image, but only one.
    EXPECT_EQ(video->Context().GetStats().rasterizations, first + 1);
}

TEST_F(HeadlessRender, ScreenshotFailuresSayWhatWentWrong) {
    const auto early = temp / "early.png";
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
    try {
        video->SaveScreenshot(early);
        FAIL() << "no frame was rendered yet";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no frame"), std::string::npos) << e.what();
    }
    Shot();
    // A regular file where a folder should be.
    { std::ofstream(temp / "blocker") << "x"; }
    // The parent "folder" is a regular file, so the write cannot succeed, and the message has to
    // name the full path.
    const auto bad = temp / "blocker" / "shot.png";
    try {
        video->SaveScreenshot(bad);
        FAIL() << "cannot write under a file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
    // A zero width is refused as a bad argument, before any frame is involved.
    EXPECT_THROW(Video::CreateHeadless(0, 100), std::invalid_argument);
}

// A window that cannot open, or would open where nobody sees it (SDL falls back to such drivers
// quietly), is an error that says why.
TEST_F(HeadlessRender, AWindowThatCannotOpenOrWouldBeUnseenThrowsWithTheReason) {
    // The first driver does not exist, so video start itself fails. The other two can start
    // without showing anything, and so must be turned down by their name.
    const struct {
        const char* driver;
        const char* says;
    } cases[] = {{"no-such-driver", "Cannot start video"},
                 {"dummy", "no display"},
                 {"offscreen", "the video driver is \"offscreen\""}};
    for (const auto& c : cases) {
        ::setenv("SDL_VIDEODRIVER", c.driver, 1);
        try {
            Video::CreateWindowed("test");
            // FAIL would return from the test here and leave SDL_VIDEODRIVER set for whatever runs
            // next; ADD_FAILURE records the problem and lets the loop and the cleanup finish.
            ADD_FAILURE() << c.driver << " opened a window";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.driver << ": " << e.what();
        }
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
