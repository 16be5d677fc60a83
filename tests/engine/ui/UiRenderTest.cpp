/*
 * Renders UI scenes to an image and probes single pixels, covering canvas order, group alpha,
 * sprite slicing, partial fills, masks and world-space canvases. Each test builds its nodes, takes
 * a shot and compares colours at reference points. A shot shows the scene as it was when taken, so
 * a test that changes a node has to take another before probing again.
 */
#include "engine/render/RenderHarness.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <vector>

using namespace Engine;
using EngineTest::Near;

namespace {

const Color kRed = Color::Rgb255(255, 0, 0);
const Color kGreen = Color::Rgb255(0, 255, 0);

// At 1080x2280 one output pixel is one reference pixel, so rects can be checked to the pixel.
struct UiRender : EngineTest::RenderHarness {
    // The canvas is made in the constructor body because it needs the scenes of the harness base,
    // which must be constructed first.
    UiRender() : RenderHarness(1080, 2280) { canvas = &UiBuilder::Canvas(scenes.SceneRoot(), "Canvas"); }
    Node* canvas;

    // Image coordinates of a reference point (the PNG's y runs down).
    static Color At(const Sprite& shot, float x, float y) {
        // Reference y = 0 is the bottom row, 2279, and y = 1140 is row 1139. Without the extra -1
        // a point at y = 0 would fall one row outside the image.
        return shot.PixelAt(static_cast<int>(x), static_cast<int>(2280 - 1 - y));
    }

    // A 12x12 sprite: a 4-pixel red ring around a green middle.
    static std::shared_ptr<Sprite> Framed() {
        // Four bytes per pixel in the order red, green, blue, alpha, stored row by row.
        std::vector<std::uint8_t> px(12 * 12 * 4);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Columns and rows 4 to 7 form the green middle, so the ring is 4 pixels wide on
                // all sides.
                const bool ring = x < 4 || y < 4 || x >= 8 || y >= 8;
                std::uint8_t* p = px.data() + (y * 12 + x) * 4;
                p[0] = ring ? 255 : 0;
                p[1] = ring ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        auto sprite = std::make_shared<Sprite>(12, 12, std::move(px), "framed");
        // The border matches the ring's width, so the slices are cut exactly where red meets
        // green.
        sprite->SetBorder({4, 4, 4, 4});
        return sprite;
    }
};

TEST_F(UiRender, CanvasesDrawBySortingOrderAndGroupsMultiplyAlpha) {
    Node& front = UiBuilder::Canvas(scenes.SceneRoot(), "Front", 5);
    UiBuilder(front).Image("White", UiRect::Fill(), Color::White());
    UiBuilder(*canvas).Image("Red", UiRect::Fill(), kRed); // later in the tree, lower order
    auto shot = Shot();
    EXPECT_TRUE(Near(At(*shot, 540, 1140), Color::White()));

    front.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    shot = Shot();
    // White at half alpha over red keeps red at 255 and lifts green and blue to about 127.5. The
    // wider tolerance absorbs rounding in the blend.
    EXPECT_TRUE(Near(At(*shot, 540, 1140), Color::Rgb255(255, 128, 128), 4.0f / 255.0f))
        << EngineTest::Describe(At(*shot, 540, 1140));
}

TEST_F(UiRender, ABorderedSpriteIsNineSlicedSoItsCornersKeepTheirSize) {
    Node& node =
        UiBuilder(*canvas).Image("Frame", UiRect::At(Anchor::BottomLeft, {100, 100}, {400, 200}), Framed());
    auto shot = Shot();
    // The frame covers x 100 to 500 and y 100 to 300. Probes 2 or 3 pixels inside an edge hit the
    // red ring, and the one 10 pixels inside is already past it.
    EXPECT_TRUE(Near(At(*shot, 102, 102), kRed)) << "corner";
    EXPECT_TRUE(Near(At(*shot, 497, 297), kRed)) << "opposite corner";
    EXPECT_TRUE(Near(At(*shot, 300, 102), kRed)) << "bottom edge keeps its 4 px";
    EXPECT_TRUE(Near(At(*shot, 110, 110), kGreen)) << "just inside the 4 px border";
    EXPECT_TRUE(Near(At(*shot, 300, 200), kGreen)) << "middle";
    EXPECT_TRUE(Near(At(*shot, 99, 200), kBackground)) << "nothing outside the rect";

    // Stretched whole, the border would be a third of the rect.
    node.GetComponent<Image>()->SetSliced(false);
    // Each source pixel now covers about 33 by 17 output pixels, so the ring grows to about 133 by
    // 67 and the probe at 10 pixels in turns red.
    shot = Shot();
    EXPECT_TRUE(Near(At(*shot, 110, 110), kRed));
}

// The probe points are fractions, which lets one case describe a fill without knowing where the
// bar stands. They keep clear of the exact edge of the fill, where a rounded pixel could go either
// way.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    bool reversed;
    float amount;
    std::vector<Vec2> filled; // fractions of the rect, y up
    std::vector<Vec2> empty;
};

class FillCases : public UiRender, public ::testing::WithParamInterface<FillCase> {};

// A radial fill starts at the top and runs clockwise, or anticlockwise when reversed. A quarter
// therefore covers the upper right, three quarters leave only the upper left empty, and a reversed
// quarter covers the upper left.
INSTANTIATE_TEST_SUITE_P(Fills, FillCases,
                         ::testing::Values(FillCase{"horizontal",
                                                    Image::FillMethod::Horizontal,
                                                    false,
                                                    0.25f,
                                                    {{0.1f, 0.5f}, {0.24f, 0.9f}},
                                                    {{0.26f, 0.5f}, {0.9f, 0.5f}}},
                                           FillCase{"horizontalFromRight",
                                                    Image::FillMethod::Horizontal,
                                                    true,
                                                    0.25f,
                                                    {{0.9f, 0.5f}},
                                                    {{0.1f, 0.5f}, {0.7f, 0.5f}}},
                                           FillCase{"vertical",
                                                    Image::FillMethod::Vertical,
                                                    false,
                                                    0.5f,
                                                    {{0.5f, 0.1f}, {0.5f, 0.45f}},
                                                    {{0.5f, 0.55f}, {0.5f, 0.9f}}},
                                           FillCase{"radialQuarter",
                                                    Image::FillMethod::Radial,
                                                    false,
                                                    0.25f,
                                                    {{0.7f, 0.7f}, {0.55f, 0.95f}},
                                                    {{0.3f, 0.7f}, {0.7f, 0.3f}, {0.3f, 0.3f}}},
                                           FillCase{"radialThreeQuarters",
                                                    Image::FillMethod::Radial,
                                                    false,
                                                    0.75f,
                                                    {{0.7f, 0.3f}, {0.3f, 0.3f}},
                                                    {{0.3f, 0.7f}}},
                                           FillCase{"radialCounterClockwise",
                                                    Image::FillMethod::Radial,
                                                    true,
                                                    0.25f,
                                                    {{0.3f, 0.7f}},
                                                    {{0.7f, 0.7f}, {0.3f, 0.3f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FillCases, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    // With this rect a horizontal fill of 0.25 ends at x = 200 + 100 = 300. The probes at 0.24 and
    // 0.26 fall on x = 296 and 304, close on either side.
    const Rect r{200, 400, 400, 300};
    Node& node = UiBuilder(*canvas).Image("Bar", UiRect::At(Anchor::BottomLeft, r.Min(), r.Size()), Framed());
    auto& image = *node.GetComponent<Image>();
    // Without a sprite the image is a plain block of its colour. The red ring would otherwise make
    // filled points near the edge fail the green check.
    image.SetSprite(nullptr);
    image.SetColor(kGreen);
    image.SetFillMethod(c.method);
    image.SetFillReversed(c.reversed);
    image.SetFillAmount(c.amount);
    const auto shot = Shot();
    for (Vec2 f : c.filled)
        EXPECT_TRUE(Near(At(*shot, r.x + f.x * r.width, r.y + f.y * r.height), kGreen))
            << c.name << " at " << f.x << "," << f.y;
    for (Vec2 f : c.empty)
        EXPECT_TRUE(Near(At(*shot, r.x + f.x * r.width, r.y + f.y * r.height), kBackground))
            << c.name << " at " << f.x << "," << f.y;
}

TEST_F(UiRender, AMaskClipsWhatLiesBelowIt) {
    // The view covers 100 to 300 on both axes. Its child is centred at (200, 200) and reaches from
    // -100 to 500, so the point (350, 150) lies inside the child and outside the mask.
    Node& view = UiBuilder(*canvas).Empty("View", UiRect::At(Anchor::BottomLeft, {100, 100}, {200, 200}));
    view.AddComponent<RectMask>();
    UiBuilder(view).Image("Big", UiRect::At(Anchor::Center, {}, {600, 600}), kRed);
    // This image is a sibling of the masked view, not a child, and lies wholly outside it. It
    // would vanish if the clip stayed on after the view's subtree was drawn.
    UiBuilder(*canvas).Image("After", UiRect::At(Anchor::BottomLeft, {400, 100}, {50, 50}), kGreen);
    const auto shot = Shot();
    EXPECT_TRUE(Near(At(*shot, 150, 150), kRed));
    EXPECT_TRUE(Near(At(*shot, 350, 150), kBackground)) << "clipped";
    EXPECT_TRUE(Near(At(*shot, 420, 120), kGreen)) << "the clip ends with the masked subtree";

    // SDL takes an empty clip rect as no clip at all; a collapsed mask must still hide everything.
    view.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    // The view shrinks to its bottom left corner (100, 100), and the child centred there still
    // reaches over (150, 150). Only the mask can make that pixel background.
    EXPECT_TRUE(Near(At(*Shot(), 150, 150), kBackground));
}

TEST_F(UiRender, AWorldSpaceCanvasFollowsItsNodeUnderScreenCanvases) {
    Node& bar = scenes.CreateNode("HpBar");
    bar.SetLocalPosition({1.0f, 0.0f}); // 228 reference pixels right of centre
    auto& canvasComponent = bar.AddComponent<Canvas>();
    canvasComponent.SetMode(Canvas::RenderMode::WorldSpace);
    // The bar is 228 pixels wide around x = 768, so it ends at 882. The second probe, at 888, lies
    // just beyond it.
    bar.AddComponent<RectTransform>().SetSizeDelta({100, 20}); // 1 x 0.2 world units
    UiBuilder(bar).Image("Fill", UiRect::Fill(), kRed);
    const auto shot = Shot();
    EXPECT_TRUE(Near(At(*shot, 540 + 228, 1140), kRed));
    EXPECT_TRUE(Near(At(*shot, 540 + 228 + 120, 1140), kBackground)) << "one unit wide is 228 pixels";

    // The screen canvas was created before the bar, so drawing in creation order would leave the
    // bar on top.
    UiBuilder(*canvas).Image("Hud", UiRect::Fill(), kGreen);
    EXPECT_TRUE(Near(At(*Shot(), 540 + 228, 1140), kGreen)) << "screen canvases cover world ones";
}

} // namespace
