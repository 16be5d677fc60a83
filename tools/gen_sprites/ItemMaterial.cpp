/*
 * Turns a rarity number and a seed into a set of colours and a glow strength. The rarity selects a
 * fixed row in the switch; the seed then nudges just the gem and the cloth. Metal, trim, leather
 * and glow therefore depend on rarity alone.
 */
#include "ItemMaterial.hpp"

#include "Palette.hpp"
#include "Rng.hpp"

namespace GenSprites {

ItemMaterial ItemMaterial::ForRarity(int rarity, unsigned seed) {
    ItemMaterial m;
    // Out-of-range rarities are clamped rather than rejected: -3 becomes 0, and values past the
    // end become RarityCount - 1.
    m.Rarity = rarity < 0 ? 0 : (rarity >= Palette::RarityCount ? Palette::RarityCount - 1 : rarity);
    Rng rng(seed);
    switch (m.Rarity) {
    case 0:
        // The rows are filled by position, in the order Rarity, Metal, Trim, Gem, Cloth, Leather,
        // Glow. Reordering the struct's fields would swap colours without a compile error.
        m = {0,
             Color::Hex(0x8E96A3),
             Color::Hex(0x6B5A4A),
             Color::Hex(0xA7ADB8),
             Color::Hex(0x8A7A66),
             Palette::Leather,
             0.0f};
        break;
    case 1:
        m = {1,
             Color::Hex(0xB4BECB),
             Color::Hex(0x6F8A5A),
             Color::Hex(0x4FD36A),
             Color::Hex(0x4E8A46),
             Palette::Leather,
             0.0f};
        break;
    case 2:
        m = {2,
             Color::Hex(0x9CC0EE),
             Palette::SteelLight,
             Color::Hex(0x3D8BF2),
             Color::Hex(0x2F5FA8),
             Color::Hex(0x5A3A24),
             0.15f};
        break;
    case 3:
        m = {3,
             Color::Hex(0xA993DA),
             Palette::Gold,
             Color::Hex(0xB45CFF),
             Color::Hex(0x5B2D8E),
             Color::Hex(0x3E2A4E),
             0.35f};
        break;
    case 4:
        m = {4,
             Palette::Gold,
             Palette::GoldLight,
             Color::Hex(0xFF5A2A),
             Color::Hex(0xB3261E),
             Color::Hex(0x6A3A1A),
             0.6f};
        break;
    case 5:
        m = {5,
             Color::Hex(0xD8434A),
             Color::Hex(0x2A1420),
             Color::Hex(0xFF3040),
             Color::Hex(0x2A1020),
             Color::Hex(0x3A1A22),
             0.8f};
        break;
    default:
        m = {6,
             Color::Hex(0xD9FBFF),
             Palette::White,
             Color::Hex(0x6FF0FF),
             Color::Hex(0xE8F6FF),
             Color::Hex(0x8AA6C8),
             1.0f};
        break;
    }
    // A small shift per item keeps two items of one rarity from being twins.
    float k = rng.Range(-0.08f, 0.08f);
    // The gem takes the first random draw and the cloth the second. Adding or swapping draws would
    // change the look of existing seeds.
    m.Gem = m.Gem.Lightened(k);
    m.Cloth = m.Cloth.Lightened(rng.Range(-0.06f, 0.06f));
    return m;
}

} // namespace GenSprites
