/*
 * Turns an item id into two pictures: a square icon with a drop shadow and an upright outfit
 * sprite. Decode is the shared first step: AddItem uses it to pick the outfit's canvas size, and
 * Icon and Outfit run it again when they paint. Both set a view and then call DrawItem, which
 * picks the weapon, armor or trinket painter by slot. Nothing is kept between calls here, so the
 * id carries all that the painting needs.
 */
#include "EquipmentPainter.hpp"

#include "ArmorPainter.hpp"
#include "Brush.hpp"
#include "ItemMaterial.hpp"
#include "Palette.hpp"
#include "TrinketPainter.hpp"
#include "WeaponPainter.hpp"

#include <algorithm>
#include <array>
#include <numbers>

namespace GenSprites {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr std::array<const char*, EquipmentPainter::SlotCount> SlotNames = {
    "Weapon", "Helmet", "Robe", "Boots", "Gloves", "Ring", "Pendant", "Wing"};

// The starter test comes first because Decode leaves a starter's variant at 0, which the switch
// would turn into a sword.
WeaponPainter::Kind WeaponKind(int variant, bool starter) {
    if (starter) return WeaponPainter::Kind::Hammer;
    switch (variant % 3) {
    case 1: return WeaponPainter::Kind::Axe;
    case 2: return WeaponPainter::Kind::Staff;
    default: return WeaponPainter::Kind::Sword;
    }
}

// Views that fit an item's design box into a square icon; weapons lie on the diagonal.
void IconView(Canvas& c, int slot) {
    // The factor 0.9 leaves a margin: on a 128 px icon the 128 unit box covers 115.2 px. A weapon
    // is 160 units long, so 144 px, which is more than the icon's side but less than its diagonal
    // of about 181 px.
    float size = static_cast<float>(std::min(c.Width(), c.Height()));
    Vec2 center{static_cast<float>(c.Width()) * 0.5f, static_cast<float>(c.Height()) * 0.5f};
    if (slot == 0)
        c.SetViewAbout({50, 70}, center, size / 128.0f * 0.9f, Pi / 4.0f);
    else
        c.SetViewAbout({64, 64}, center, size / 128.0f * 0.9f);
}

} // namespace

const char* EquipmentPainter::SlotName(int slot) {
    return (slot >= 0 && slot < SlotCount) ? SlotNames[static_cast<std::size_t>(slot)] : "Weapon";
}

// Ids below 10000, negative ones included, become the starter with slot, rarity and variant 0. Id
// 13201 leaves 3201, which splits into slot 3, rarity 2 and variant 1.
EquipmentPainter::Decoded EquipmentPainter::Decode(long id) {
    Decoded d;
    if (id <= 0 || id < 10000) {
        d.Starter = true;
        return d;
    }
    long rest = id - 10000;
    // Only the upper bound can bite, as rest is not negative here: id 25250 has a slot part of 15,
    // which becomes 7.
    d.Slot = static_cast<int>(std::clamp(rest / 1000, 0L, static_cast<long>(SlotCount - 1)));
    d.Rarity =
        static_cast<int>(std::clamp((rest % 1000) / 100, 0L, static_cast<long>(Palette::RarityCount - 1)));
    // The variant is not clamped, so painters must cope with 0 to 99.
    d.Variant = static_cast<int>(rest % 100);
    return d;
}

std::string EquipmentPainter::DefaultIconPath(long id) {
    return "Sprites/UIs/Icon/Equipment/" + std::to_string(id);
}

void EquipmentPainter::AddItem(SpriteCatalog& catalog, const std::string& iconPath, long id) {
    catalog.Add(iconPath, 128, 128, [id](Canvas& c) { Icon(c, id); });
    Decoded d = Decode(id);
    // The canvas must match the scale Outfit derives from its width: 80 x 128 shows the 100 x 160
    // weapon box at 0.8, and 96 x 96 shows the 128 box at 0.75.
    if (d.Slot == 0)
        catalog.Add(iconPath + "_outfit", 80, 128, [id](Canvas& c) { Outfit(c, id); });
    else if (d.Slot == 1)
        catalog.Add(iconPath + "_outfit", 128, 128, [id](Canvas& c) { Outfit(c, id); });
    else
        catalog.Add(iconPath + "_outfit", 96, 96, [id](Canvas& c) { Outfit(c, id); });
}

void EquipmentPainter::RegisterDefaultItems(SpriteCatalog& catalog) {
    AddItem(catalog, DefaultIconPath(0), 0);
    // Stops at slot 6, which leaves out the Wing. Three weapon variants give one each of sword,
    // axe and staff.
    for (int slot = 0; slot < 7; ++slot)
        for (int rarity = 0; rarity < Palette::RarityCount; ++rarity)
            for (int n = 0; n < (slot == 0 ? 3 : 2); ++n) {
                long id = 10000 + 1000L * slot + 100L * rarity + n;
                AddItem(catalog, DefaultIconPath(id), id);
            }
}

void EquipmentPainter::RegisterSlotIcons(SpriteCatalog& catalog) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto paint = [slot](Canvas& c) { SlotSilhouette(c, slot); };
        // The interface loads Icon/<Slot>; Icon/Slot_<Slot> is the same picture under a clearer name.
        catalog.Add(std::string("Sprites/UIs/Icon/") + SlotName(slot), 128, 128, paint);
        catalog.Add(std::string("Sprites/UIs/Icon/Slot_") + SlotName(slot), 128, 128, paint);
    }
}

void EquipmentPainter::DrawItem(Canvas& c, int slot, int rarity, int variant, unsigned seed, bool starter) {
    ItemMaterial m = ItemMaterial::ForRarity(rarity, seed);
    switch (slot) {
    case 0: WeaponPainter::Draw(c, WeaponKind(variant, starter), m, seed); break;
    case 1: ArmorPainter::Helmet(c, m, variant); break;
    case 2: ArmorPainter::Robe(c, m, variant); break;
    case 3: ArmorPainter::Boots(c, m, variant); break;
    case 4: ArmorPainter::Gloves(c, m, variant); break;
    case 5: TrinketPainter::Ring(c, m, variant); break;
    case 6: TrinketPainter::Pendant(c, m, variant); break;
    default: TrinketPainter::Wing(c, m, variant); break;
    }
}

void EquipmentPainter::Icon(Canvas& c, long id) {
    Decoded d = Decode(id);
    // The item gets its own layer so that the shadow follows its outline and not whatever is
    // already on c.
    Canvas layer(c.Width(), c.Height());
    IconView(layer, d.Slot);
    DrawItem(layer, d.Slot, d.Rarity, d.Variant, static_cast<unsigned>(id) * 7919u + 13u, d.Starter);
    if (d.Rarity >= 5 || (d.Rarity == 4 && !d.Starter))
        Brush::Sparkle(c, {static_cast<float>(c.Width()) * 0.78f, static_cast<float>(c.Height()) * 0.2f}, 12,
                       Palette::White.WithAlpha(0.9f));
    layer.AddDropShadow(0, 4, 5, Palette::Ink.WithAlpha(0.45f));
    c.Draw(layer, 0, 0);
}

void EquipmentPainter::Outfit(Canvas& c, long id) {
    Decoded d = Decode(id);
    // Must stay the same formula as in Icon, or an item's material would differ between icon and
    // outfit. The unsigned product may wrap, which is well defined.
    unsigned seed = static_cast<unsigned>(id) * 7919u + 13u;
    if (d.Slot == 0) {
        // Upright, hand at the documented pivot.
        c.SetView(static_cast<float>(c.Width()) / WeaponPainter::DesignSize.x);
    } else {
        c.SetView(static_cast<float>(c.Width()) / 128.0f);
    }
    DrawItem(c, d.Slot, d.Rarity, d.Variant, seed, d.Starter);
    // Has to follow DrawItem, since it erases pixels already painted, in the same 128 unit view.
    if (d.Slot == 1) {
        // Worn, the helmet opens at the front so the hero's face (looking right) stays visible.
        c.Soft(Shape::Ellipse({88, 70}, {24, 20}).Union(Shape::Box(Rect{72, 74, 112, 120}, 10)), 3,
               Palette::White, Blend::Erase);
    }
}

void EquipmentPainter::SlotSilhouette(Canvas& c, int slot) {
    Canvas layer(c.Width(), c.Height());
    IconView(layer, slot);
    // Fixed rarity, variant and seed give one neutral shape per slot; for slot 0 that is the
    // sword, as the starter flag is false.
    DrawItem(layer, slot, 0, 0, 1, false);
    layer.Tint(Color::Hex(0xC3CADB), 0.35f);
    layer.MultiplyAlpha(0.75f);
    c.Draw(layer, 0, 0);
}

} // namespace GenSprites
