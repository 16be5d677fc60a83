/*
 * Looks up a rarity's colour and its display name in two parallel tables indexed by the same
 * number, with a fallback for numbers outside them.
 */
#include "Palette.hpp"

#include <array>

namespace GenSprites {

namespace {

constexpr std::array<Color, Palette::RarityCount> RarityColors = {
    Color::Hex(0xA7ADB8), // Common
    Color::Hex(0x52C765), // Uncommon
    Color::Hex(0x3D8BF2), // Rare
    Color::Hex(0xA95BF0), // Epic
    Color::Hex(0xF5A623), // Legendary
    Color::Hex(0xEB3B3B), // Mythic
    Color::Hex(0x7FF3FF), // Transcend
};

constexpr std::array<const char*, Palette::RarityCount> RarityNames = {
    "Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic", "Transcend",
};

} // namespace

Color Palette::Rarity(int rarity) {
    if (rarity < 0 || rarity >= RarityCount) return RarityColors[0];
    return RarityColors[static_cast<std::size_t>(rarity)];
}

const char* Palette::RarityName(int rarity) {
    // Same range check as Rarity, but the fallback is a text found in no table, so it differs from
    // "Common".
    if (rarity < 0 || rarity >= RarityCount) return "None";
    return RarityNames[static_cast<std::size_t>(rarity)];
}

} // namespace GenSprites
