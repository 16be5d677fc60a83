#pragma once

#include "SpriteCatalog.hpp"

#include <string>

namespace GenSprites {

// Equipment: item icons by slot, rarity and variant, the hero's outfit sprite of each item ("<icon>_outfit"),
// and the grey slot silhouettes of empty slots.
class EquipmentPainter {
public:
    static constexpr int SlotCount = 8; // Weapon … Pendant, and Wing, which is never forged
    static const char* SlotName(int slot);

    // The ids the forge can make, as the equipment table names them ("Sprites/UIs/Icon/Equipment/<id>"):
    // 0, and 10000 + 1000 slot + 100 rarity + n for n 0-1 (weapons 0-2).
    static void RegisterDefaultItems(SpriteCatalog& catalog);
    static void RegisterSlotIcons(SpriteCatalog& catalog);
    // An item of the given id under the given icon path, with its outfit beside it.
    static void AddItem(SpriteCatalog& catalog, const std::string& iconPath, long id);
    static std::string DefaultIconPath(long id);

    static void Icon(Canvas& c, long id);
    static void Outfit(Canvas& c, long id);
    // The item drawn in its own design box (128 x 128, weapons 100 x 160 upright) with the current view.
    static void DrawItem(Canvas& c, int slot, int rarity, int variant, unsigned seed, bool starter);
    static void SlotSilhouette(Canvas& c, int slot);

    struct Decoded {
        int Slot = 0;
        int Rarity = 0;
        int Variant = 0;
        bool Starter = false;
    };
    // Splits an id into its parts; anything out of range falls back to the nearest valid part.
    static Decoded Decode(long id);
};

} // namespace GenSprites
