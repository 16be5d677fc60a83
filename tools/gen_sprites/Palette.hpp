/*
 * Gives the painters named compile-time colours, plus a colour and a name looked up by rarity
 * number. Painters refer to the constants directly, so changing one value recolours every sprite
 * that uses it.
 */
#pragma once

#include "Color.hpp"

namespace GenSprites {

// The one palette every sprite draws from: a warm forge at night. docs/art.md lists the same values.
class Palette {
public:
    // Night backgrounds
    static constexpr Color NightDeep = Color::Hex(0x080B1E);
    static constexpr Color Night = Color::Hex(0x121A3D);
    static constexpr Color Indigo = Color::Hex(0x262B63);
    static constexpr Color Dusk = Color::Hex(0x4A3B7A);
    static constexpr Color Horizon = Color::Hex(0x8C4A6E);
    // Fire and metal accents
    static constexpr Color EmberDeep = Color::Hex(0xB8320B);
    // Ember, EmberHot and Flame get steadily lighter. Fire is layered with the darker tone outside
    // and the lighter one at the core, so keep that order when changing a value.
    static constexpr Color Ember = Color::Hex(0xFF7A1A);
    static constexpr Color EmberHot = Color::Hex(0xFFB547);
    static constexpr Color Flame = Color::Hex(0xFFE7A3);
    static constexpr Color GoldDark = Color::Hex(0x8F5E12);
    static constexpr Color Gold = Color::Hex(0xF2B93B);
    static constexpr Color GoldLight = Color::Hex(0xFFE69A);
    static constexpr Color Iron = Color::Hex(0x262C36);
    static constexpr Color SteelDark = Color::Hex(0x4C5666);
    // The middle of a ramp: SteelDark, Steel and SteelLight rise in each byte, for example 4C, 97,
    // DC in the first.
    static constexpr Color Steel = Color::Hex(0x97A3B4);
    static constexpr Color SteelLight = Color::Hex(0xDCE3EC);
    static constexpr Color Bronze = Color::Hex(0xB8733A);
    static constexpr Color BronzeLight = Color::Hex(0xE8A868);
    // Panels and materials
    static constexpr Color Parchment = Color::Hex(0xF3E3C3);
    static constexpr Color ParchmentDark = Color::Hex(0xD9BE8C);
    static constexpr Color Leather = Color::Hex(0x8A552B);
    static constexpr Color LeatherDark = Color::Hex(0x57331A);
    static constexpr Color Wood = Color::Hex(0x6E4526);
    static constexpr Color Slate = Color::Hex(0x2A2F4A);
    static constexpr Color SlateLight = Color::Hex(0x3D4468);
    // A very dark violet rather than black; it serves for outlines and, with a lower alpha, for
    // shadows.
    static constexpr Color Ink = Color::Hex(0x1A1122);
    static constexpr Color White = Color::Hex(0xFFFFFF);
    // Button faces
    static constexpr Color ButtonOrange = Color::Hex(0xF08A24);
    static constexpr Color ButtonBlue = Color::Hex(0x3E8EE6);
    static constexpr Color ButtonGreen = Color::Hex(0x4DBA4A);
    static constexpr Color ButtonGray = Color::Hex(0x8A8F9C);
    // Status and element colours
    static constexpr Color Fire = Color::Hex(0xFF5A1F);
    static constexpr Color Ice = Color::Hex(0x7FD8FF);
    static constexpr Color Lightning = Color::Hex(0xFFE84A);
    static constexpr Color Poison = Color::Hex(0x8BE04E);
    static constexpr Color Holy = Color::Hex(0xFFF1B0);
    static constexpr Color Shadow = Color::Hex(0x7A3FD1);
    static constexpr Color Blood = Color::Hex(0xD7263D);
    static constexpr Color Grass = Color::Hex(0x4F8A3C);

    // Sizes both tables in Palette.cpp and bounds their range checks, so valid rarities run from 0
    // to 6. Raising it without adding a name would leave a null pointer at the end of the name
    // table.
    static constexpr int RarityCount = 7;
    // Common, Uncommon, Rare, Epic, Legendary, Mythic, Transcend; grey for anything else.
    static Color Rarity(int rarity);
    // Returns a string literal, so the caller may keep the pointer and must not free it.
    static const char* RarityName(int rarity);
};

} // namespace GenSprites
