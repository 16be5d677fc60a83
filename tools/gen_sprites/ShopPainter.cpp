/*
 * Draws the shop icon for an amount of a currency: PileSize picks one, three or five icons, and
 * Bundle paints glow, crate, icons and sparkle in that order. Each icon is painted on a canvas of
 * its own and then laid over the picture, so drawing order decides what covers what. Coordinates
 * assume a 128-unit square scaled to the canvas width.
 */
#include "ShopPainter.hpp"

#include "Brush.hpp"
#include "CurrencyPainter.hpp"
#include "Figure.hpp"
#include "Palette.hpp"

#include <array>

namespace GenSprites {

int ShopPainter::PileSize(int currency, long amount) {
    // Amounts mean different things per currency: 20000 gold is a pile, 2 keys are a pair.
    long small = currency == 0 ? 5000 : (currency == 6 || currency == 7 ? 1 : (currency == 1 ? 5 : 20));
    if (amount <= small) return 1;
    return amount <= small * 5 ? 3 : 5;
}

void ShopPainter::Bundle(Canvas& c, int currency, long amount) {
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    int pile = PileSize(currency, amount);
    Canvas back(c.Width(), c.Height());
    back.SetView(s);
    // A glow of the currency's colour behind the pile.
    c.Glow(Shape::Circle({64, 70}, 30), 34, Palette::GoldLight.WithAlpha(0.35f));
    // Painted before the icons so that they stand in front of it.
    if (pile == 5) {
        Shape crate = Shape::Box(Rect{18, 76, 110, 120}, 6);
        Figure::Part(c, crate, Palette::Wood, 3, 5);
        for (float y : {90.0f, 104.0f})
            c.Fill(Shape::Capsule({22, y}, {106, y}, 1.2f), Palette::LeatherDark, Blend::Atop);
        Figure::MetalPart(c, Shape::Box(Rect{56, 72, 72, 90}, 2), Palette::Gold);
    }
    struct Spot {
        Vec2 At;
        float Scale;
    };
    static constexpr std::array<Spot, 5> spots = {Spot{{64, 62}, 0.72f}, Spot{{36, 78}, 0.58f},
                                                  Spot{{92, 78}, 0.58f}, Spot{{46, 44}, 0.5f},
                                                  Spot{{84, 42}, 0.5f}};
    // Farther icons first so the front one sits on top.
    static constexpr std::array<int, 5> order5 = {3, 4, 1, 2, 0};
    static constexpr std::array<int, 3> order3 = {1, 2, 0};
    auto draw = [&](const Spot& spot) {
        Canvas icon(c.Width(), c.Height());
        // The target position is in pixels, hence the factor s; the icon's own centre (64, 64)
        // lands there.
        icon.SetViewAbout({64, 64}, spot.At * s, spot.Scale * s);
        CurrencyPainter::ByType(icon, currency);
        c.Draw(icon, 0, 0);
    };
    if (pile == 1) {
        draw({{64, 64}, 0.9f});
    } else if (pile == 3) {
        for (int i : order3) draw(spots[static_cast<std::size_t>(i)]);
    } else {
        // Lifted by 14 units to leave the crate visible: the front icon moves from y 62 to 48.
        for (int i : order5)
            draw({spots[static_cast<std::size_t>(i)].At - Vec2{0, 14},
                  spots[static_cast<std::size_t>(i)].Scale});
    }
    Brush::Sparkle(c, {100, 26}, 12, Palette::White);
}

} // namespace GenSprites
