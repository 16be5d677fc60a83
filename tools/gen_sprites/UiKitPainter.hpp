#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The shared interface kit: 9-sliceable panels, buttons, tabs and bars, and the small symbols (lock, close,
// arrow, check, badge). Border sizes for 9-slicing are listed in docs/art.md and must not change casually.
class UiKitPainter {
public:
    static void Register(SpriteCatalog& catalog);

    static void Panel(Canvas& c, bool dark);
    static void Button(Canvas& c, Color face);
    static void RoundButton(Canvas& c, Color face);
    static void Tab(Canvas& c, bool on);
    static void BarBack(Canvas& c);
    static void BarFill(Canvas& c, Color color);
    static void Badge(Canvas& c);
    static void Lock(Canvas& c);
    static void Close(Canvas& c);
    static void Arrow(Canvas& c, float angle, Color color);
    static void Check(Canvas& c);
    static void Toast(Canvas& c);
    static void Shine(Canvas& c);
    static void Ad(Canvas& c);
    static void Ribbon(Canvas& c);
};

} // namespace GenSprites
