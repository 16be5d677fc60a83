/*
 * Paints simple shapes on tiny canvases and reads single pixels back, so each expected value can
 * be worked out by hand from the geometry. The last test instead builds the sprite catalog without
 * table references and renders chosen paths twice. No state is shared between tests.
 */
#include "Canvas.hpp"
#include "SpriteCatalog.hpp"
#include "SpriteSet.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace GenSprites;

TEST(Canvas, EdgesAreAntiAliasedByCoverage) {
    Canvas c(20, 4);
    // The right edge at 10.5 cuts pixel 10 in half, hence alpha 0.5 there. The box overshoots the
    // canvas above and below so that only this edge matters.
    c.Fill(Shape::Box(Rect{0, -10, 10.5f, 10}), Color::Hex(0xFFFFFF));
    EXPECT_FLOAT_EQ(c.At(9, 1).a, 1.0f);
    EXPECT_NEAR(c.At(10, 1).a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(c.At(11, 1).a, 0.0f);
}

TEST(Canvas, ViewMapsDesignUnitsToPixels) {
    // A circle of radius 10 at (10, 10) in design units covers the middle of a 40 px canvas at scale 2.
    Canvas c(40, 40);
    // The circle becomes radius 20 around pixel position (20, 20). Pixel (20, 1) is about 18.5
    // away and inside; pixel (2, 2) is about 24.7 away and outside.
    c.SetView(2.0f);
    c.Fill(Shape::Circle({10, 10}, 10), Color::Hex(0xFF0000));
    EXPECT_FLOAT_EQ(c.At(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(c.At(20, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(c.At(2, 2).a, 0.0f);
}

TEST(Canvas, BlendModesKeepOrCutAlphaAsNamed) {
    Canvas c(4, 1);
    c.Fill(Shape::Box(Rect{0, 0, 2, 1}), Color::Hex(0x0000FF));
    // Atop paints only where there is paint and keeps its alpha.
    c.Fill(Shape::Box(Rect{0, 0, 4, 1}), Color::Hex(0xFF0000), Blend::Atop);
    EXPECT_FLOAT_EQ(c.At(0, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(c.At(0, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(c.At(3, 0).a, 0.0f);
    c.Fill(Shape::Box(Rect{1, 0, 2, 1}), Color::Hex(0xFFFFFF), Blend::Erase);
    EXPECT_FLOAT_EQ(c.At(1, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(c.At(0, 0).a, 1.0f);
}

TEST(Canvas, ExportsStraightAlphaAndClearsInvisiblePixels) {
    Canvas c(2, 1);
    // Half alpha rounds to 128 while red stays 255; colours multiplied by alpha would show about
    // 128 there.
    c.Fill(Shape::Box(Rect{0, 0, 1, 1}), Color::Hex(0xFF8000, 0.5f));
    std::vector<std::uint8_t> px = c.ToRgba8(false);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 128);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 128);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(px[static_cast<std::size_t>(i)], 0);
}

TEST(Canvas, OutlineSurroundsThePaintedSilhouette) {
    Canvas c(20, 20);
    c.Fill(Shape::Box(Rect{8, 8, 12, 12}), Color::Hex(0xFFFFFF));
    // The box starts at x 8, so a 2 pixel outline fills pixels 6 and 7 and leaves pixel 3 empty.
    // The white centre shows that the outline does not cover the paint.
    c.AddOutline(2.0f, Color::Hex(0x000000));
    EXPECT_FLOAT_EQ(c.At(10, 10).r, 1.0f);
    EXPECT_NEAR(c.At(6, 10).a, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.At(6, 10).r, 0.0f);
    EXPECT_FLOAT_EQ(c.At(3, 10).a, 0.0f);
}

TEST(Canvas, RefusesAbsurdSizes) {
    EXPECT_THROW(Canvas(0, 10), std::invalid_argument);
    EXPECT_THROW(Canvas(10, 100000), std::invalid_argument);
}

TEST(SpriteSet, PaintingIsDeterministic) {
    std::ostringstream warnings;
    SpriteCatalog all = SpriteSet::Build({}, warnings);
    for (const char* path :
         {"Sprites/InGame/Enemy_05", "Sprites/Splash/Star", "Sprites/UIs/Icon/Equipment/14301"}) {
        ASSERT_TRUE(all.Has(path)) << path;
        EXPECT_EQ(all.RenderPath(path).ToRgba8(true), all.RenderPath(path).ToRgba8(true)) << path;
    }
}

} // namespace
