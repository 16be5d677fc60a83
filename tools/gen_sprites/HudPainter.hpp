#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The stage HUD's pictures: its round-button icons (menu, missions, profile, speed x1 and x2, skip to
// boss, idle chest) and the wave banners shown over the field (clear, fail).
class HudPainter {
public:
    static void Register(SpriteCatalog& catalog);

    static void Menu(Canvas& c);
    static void Mission(Canvas& c);
    static void Profile(Canvas& c);
    static void Speed(Canvas& c, int arrows);
    static void BossSkip(Canvas& c);
    static void IdleChest(Canvas& c);
    static void Banner(Canvas& c, bool clear);
};

} // namespace GenSprites
