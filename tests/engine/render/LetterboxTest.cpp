#include "render/Letterbox.hpp"
#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Case {
    const char* name;
    int outW, outH;
    int x, y, w, h; // expected frame in output pixels
};

class LetterboxCases : public ::testing::TestWithParam<Case> {};

// Frame rectangles worked out by hand: scale = min(outW / 1080, outH / 2280), centred.
INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxCases,
                         ::testing::Values(Case{"defaultWindow", 450, 950, 0, 0, 450, 950},
                                           Case{"exactReference", 1080, 2280, 0, 0, 1080, 2280},
                                           Case{"landscapeBarsLeftRight", 800, 600, 258, 0, 284, 600},
                                           Case{"tallBarsTopBottom", 300, 1200, 0, 283, 300, 633},
                                           Case{"headlessHalf", 540, 1140, 0, 0, 540, 1140}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LetterboxCases, FrameIsCentredAndMapsCornersToReferenceCorners) {
    const Case& c = GetParam();
    const Letterbox box(c.outW, c.outH);
    EXPECT_EQ(box.X(), c.x);
    EXPECT_EQ(box.Y(), c.y);
    EXPECT_EQ(box.Width(), c.w);
    EXPECT_EQ(box.Height(), c.h);

    // The output's top-left of the frame is the reference top-left (y up: 2280).
    const Vec2 topLeft = box.ToReference({static_cast<float>(c.x), static_cast<float>(c.y)});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 2280.0f, 1e-3f);
    const Vec2 centre = box.ToReference({c.x + c.w * 0.5f, c.y + c.h * 0.5f});
    EXPECT_NEAR(centre.x, 540.0f, 3.0f); // whole-pixel frame sizes leave a little slack
    EXPECT_NEAR(centre.y, 1140.0f, 3.0f);

    // A point on a bar is not on the frame; the frame's own pixels are.
    EXPECT_TRUE(box.Contains({static_cast<float>(c.x), static_cast<float>(c.y)}));
    EXPECT_FALSE(box.Contains({static_cast<float>(c.x - 1), static_cast<float>(c.y - 1)}));
    EXPECT_FALSE(box.Contains({static_cast<float>(c.x + c.w), static_cast<float>(c.y + c.h)}));
}

TEST(Letterbox, WindowPointsMapThroughTheBars) {
    const Letterbox box(800, 600); // frame at x 258..542, scale 600 / 2280
    const float s = 600.0f / 2280.0f;
    const Vec2 p = box.ToReference({400.0f, 150.0f});
    EXPECT_NEAR(p.x, (400.0f - 258.0f) / s, 1e-2f);
    EXPECT_NEAR(p.y, 2280.0f - 150.0f / s, 1e-2f);
    // And back again.
    const Vec2 back = box.ToOutput(p);
    EXPECT_NEAR(back.x, 400.0f, 1e-3f);
    EXPECT_NEAR(back.y, 150.0f, 1e-3f);
}

TEST(Letterbox, AMinimisedOutputHasNoFrameAndMapsSafely) {
    const Letterbox box(0, 0);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(box.Scale(), 0.0f);
    const Vec2 p = box.ToReference({10.0f, 10.0f});
    EXPECT_EQ(p, Vec2{});
}

} // namespace
