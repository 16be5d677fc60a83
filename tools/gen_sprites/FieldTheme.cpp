/*
 * Holds the colours and hazard settings of each battlefield as plain values. Three functions build
 * fixed places, and Stage picks one of ten looks by number. Each theme starts from seven
 * positional values, and whatever a place needs beyond the defaults is set afterwards. The seed is
 * set last, so that places sharing a prop kind still differ in it.
 */
#include "FieldTheme.hpp"

#include "Palette.hpp"

namespace GenSprites {

FieldTheme FieldTheme::Meadow() {
    // The values follow the field order of the struct: two ground colours, two path colours, fog,
    // accent, props. Reordering the colour fields in the header would still compile but swap
    // colours here.
    FieldTheme t{Color::Hex(0x4F8E40), Color::Hex(0x2F6230), Color::Hex(0xA8A194), Color::Hex(0x7E776C),
                 Color::Hex(0x1C2A3A), Palette::EmberHot,    Props::Meadow};
    t.Seed = 101;
    return t;
}

FieldTheme FieldTheme::CrystalCave() {
    FieldTheme t{Color::Hex(0x2E2C52), Color::Hex(0x1E1C3A), Color::Hex(0x4A4878), Color::Hex(0x34325A),
                 Color::Hex(0x0A0A1E), Color::Hex(0x6FE8FF), Props::Crystal};
    t.Cracks = 0.25f;
    t.Seed = 201;
    return t;
}

FieldTheme FieldTheme::LavaCave() {
    FieldTheme t{Color::Hex(0x2E2026), Color::Hex(0x1C1418), Color::Hex(0x4A3A3A), Color::Hex(0x2E2426),
                 Color::Hex(0x0E0608), Palette::Ember,       Props::Basalt};
    t.Cracks = 0.6f;
    // Lava at the sides comes with embers here and in stages 4, 8 and 10; stage 7 has embers
    // alone.
    t.LavaSides = true;
    t.Embers = true;
    t.Seed = 202;
    return t;
}

FieldTheme FieldTheme::Stage(int stage) {
    FieldTheme t = Meadow();
    // Each case assigns a whole new theme, which also resets cracks, flags and seed to their
    // defaults. Extras therefore have to come after the assignment, never before it.
    switch (stage) {
    case 2:
        t = {Color::Hex(0x6A4430), Color::Hex(0x4A3024), Color::Hex(0x8A6A58), Color::Hex(0x5E463A),
             Color::Hex(0x140C0A), Color::Hex(0xE0903A), Props::Pipes};
        break;
    case 3:
        t = {Color::Hex(0x3E4E3A), Color::Hex(0x2A3A30), Color::Hex(0x6A6A5A), Color::Hex(0x4A4A40),
             Color::Hex(0x0E1612), Color::Hex(0xE07A2A), Props::Marsh};
        t.Cracks = 0.15f;
        break;
    case 4:
        t = {Color::Hex(0x2E2428), Color::Hex(0x1E181C), Color::Hex(0x544448), Color::Hex(0x3A2E32),
             Color::Hex(0x120608), Palette::Ember,       Props::Basalt};
        t.Cracks = 0.5f;
        t.LavaSides = true;
        t.Embers = true;
        break;
    case 5:
        t = {Color::Hex(0x6E5A46), Color::Hex(0x54443A), Color::Hex(0x9A8A76), Color::Hex(0x786A5A),
             Color::Hex(0x18100C), Palette::EmberHot,    Props::Smithy};
        break;
    case 6:
        t = {Color::Hex(0x4E5262), Color::Hex(0x3A3E4C), Color::Hex(0x7A7E8E), Color::Hex(0x5A5E6E),
             Color::Hex(0x0E1018), Color::Hex(0xE0B04A), Props::Keep};
        break;
    case 7:
        t = {Color::Hex(0x8E8884),
             Color::Hex(0x6E6A68),
             Color::Hex(0xAAA49E),
             Color::Hex(0x8A847E),
             Color::Hex(0x2A2628),
             Palette::EmberHot,
             Props::Ash};
        t.Embers = true;
        break;
    case 8:
        t = {Color::Hex(0x2E1418), Color::Hex(0x1A0A0E), Color::Hex(0x4A2A2C), Color::Hex(0x30181C),
             Color::Hex(0x0A0204), Palette::Fire,        Props::Abyss};
        t.Cracks = 0.9f;
        t.LavaSides = true;
        t.Embers = true;
        break;
    case 9:
        t = {Color::Hex(0xC9D6EA), Color::Hex(0x9AAAC4), Color::Hex(0x8A98B4), Color::Hex(0x6A7894),
             Color::Hex(0x1A2440), Color::Hex(0x8AD8FF), Props::Peak};
        t.Snow = true;
        break;
    case 10:
        t = {Color::Hex(0x3A1C12), Color::Hex(0x24100A), Color::Hex(0x6A4020), Color::Hex(0x4A2A16),
             Color::Hex(0x120402), Palette::EmberHot,    Props::Furnace};
        t.Cracks = 1.0f;
        t.LavaSides = true;
        t.Embers = true;
        break;
    // Stage 1 has no case of its own and lands here with every number outside 2 to 10.
    default:
        t = {Color::Hex(0x5E5852), Color::Hex(0x46403C), Color::Hex(0x7A6E60), Color::Hex(0x5A5046),
             Color::Hex(0x100E0E), Palette::EmberHot,    Props::Mine};
        t.Rails = true;
        break;
    }
    // Has to stay below the switch, whose assignments put the seed back to 1. Stage 1 gets 1017
    // and stage 10 gets 1170, clear of the 101, 201 and 202 used above.
    t.Seed = 1000u + static_cast<unsigned>(stage) * 17u;
    return t;
}

} // namespace GenSprites
