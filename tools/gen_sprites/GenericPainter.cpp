/*
 * Makes a picture for a sprite path from nothing but its text. HashOf turns the path into a number
 * that picks the colour and, for icons, seeds the rune. The same path therefore keeps its colour
 * in Icon and Mote alike.
 */
#include "GenericPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <algorithm>
#include <numbers>

namespace GenSprites {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Color ColorOf(unsigned hash) {
    static constexpr Color choices[] = {Palette::Ember,       Color::Hex(0x3D8BF2), Color::Hex(0x52C765),
                                        Color::Hex(0xA95BF0), Palette::Gold,        Color::Hex(0x2FB5A8),
                                        Color::Hex(0xEB3B3B)};
    return choices[hash % (sizeof choices / sizeof choices[0])];
}

} // namespace

// This is the 32-bit FNV-1a hash and relies on unsigned wrap-around. The cast keeps bytes above
// 127 from being sign-extended where char is signed. Changing it would repaint every icon and
// mote.
unsigned GenericPainter::HashOf(const std::string& path) {
    unsigned h = 2166136261u;
    for (char ch : path) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return h;
}

void GenericPainter::Icon(Canvas& c, const std::string& path) {
    float s = static_cast<float>(std::min(c.Width(), c.Height())) / 128.0f;
    c.SetViewAbout({64, 64}, {static_cast<float>(c.Width()) * 0.5f, static_cast<float>(c.Height()) * 0.5f},
                   s);
    unsigned h = HashOf(path);
    Color color = ColorOf(h);
    Shape badge = Shape::RegularPolygon({64, 64}, 6, 54, 0.0f).Offset(4);
    c.Soft(badge.Offset(3).Translated({0, 4}), 5, Palette::Ink.WithAlpha(0.4f));
    Figure::MetalPart(c, badge, Palette::Gold);
    c.Fill(badge.Offset(-8), Paint::Radial({56, 50}, 70, color.Lightened(0.3f), color.Darkened(0.5f)));
    // A rune of three to five strokes picked by the hash.
    Rng rng(h);
    Shape rune = Shape::Capsule({64, 36}, {64, 92}, 4);
    // Gives 2 to 4 side strokes, which with the upright stem makes the three to five.
    int strokes = 2 + static_cast<int>(rng.Next() % 3);
    for (int i = 0; i < strokes; ++i) {
        // Strokes start between 40 and 88, within the stem's 36 to 92, so the rune stays in one
        // piece. Adding or moving a random draw changes the strokes after it.
        float y = rng.Range(40, 88);
        float a = rng.Range(-0.9f, 0.9f);
        Vec2 from{64, y};
        rune = rune.Union(
            Shape::Capsule(from, from + Vec2::FromAngle(a + (rng.Uniform() < 0.5f ? 0.0f : Pi), 22), 4));
    }
    c.Glow(rune, 10, color.Lightened(0.6f).WithAlpha(0.7f));
    c.Fill(rune, Palette::White);
}

void GenericPainter::Mote(Canvas& c, const std::string& path) {
    float w = static_cast<float>(c.Width());
    float h = static_cast<float>(c.Height());
    Color color = ColorOf(HashOf(path));
    Vec2 m{w * 0.5f, h * 0.5f};
    // Works in canvas pixels, without a view. On a 64 x 100 canvas the radius is 12.8 and the glow
    // size 17.92, together 30.72 of the 32 px to the nearer edge.
    float r = std::min(w, h) * 0.2f;
    c.Glow(Shape::Circle(m, r), r * 1.4f, color.WithAlpha(0.6f));
    c.Fill(Shape::Circle(m, r), Paint::Radial(m - Vec2{r * 0.3f, r * 0.3f}, r * 1.2f, Palette::White, color));
}

} // namespace GenSprites
