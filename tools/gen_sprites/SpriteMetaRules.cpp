/*
 * Works out nine-slice borders, pivots and scale from a sprite's path and pixel size through a
 * fixed run of prefix and suffix tests, where the first match returns. A path gets a border or a
 * pivot with a scale, never both, and nothing if no test fits. The values are stored back through
 * the catalog, so the pass reaches only sprites registered before it runs.
 */
#include "SpriteMetaRules.hpp"

#include "EnemyPainter.hpp"
#include "EquipmentPainter.hpp"
#include "WeaponPainter.hpp"

#include <string_view>

namespace GenSprites {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

SpriteMeta Border(float all) {
    return {std::array<float, 4>{all, all, all, all}, std::nullopt, std::nullopt};
}
// The array order is left, bottom, right, top, so sides lands on left and right and ends on bottom
// and top.
SpriteMeta Border(float sides, float ends) {
    return {std::array<float, 4>{sides, ends, sides, ends}, std::nullopt, std::nullopt};
}
SpriteMeta Standing(float pivotY) { return {std::nullopt, std::array<float, 2>{0.5f, pivotY}, 100.0f}; }

} // namespace

SpriteMeta SpriteMetaRules::For(const std::string& path, int width, int height) {
    const std::string_view common = "Sprites/UIs/Common/";
    if (StartsWith(path, common)) {
        std::string_view name = std::string_view(path).substr(common.size());
        if (name == "Panel" || name == "PanelDark") return Border(32);
        // Round buttons fail this test and the later ones too, so they end with empty metadata.
        if (StartsWith(name, "Button_") && !StartsWith(name, "Button_Round")) return Border(40);
        // Only 12 px are kept at the bottom, where the tab's art is cut flat and has no corners to
        // protect.
        if (StartsWith(name, "Tab_"))
            return {std::array<float, 4>{32, 12, 32, 32}, std::nullopt, std::nullopt};
        if (StartsWith(name, "Bar_")) return Border(10);
        if (name == "Toast") return Border(26);
        if (name == "Ribbon") return Border(64, 20);
    }
    if (StartsWith(path, "Sprites/UIs/Frame/")) return Border(40);
    if (StartsWith(path, "Sprites/InGame/HpBar_")) return Border(7);
    if (StartsWith(path, "Sprites/InGame/Hero")) return Standing(6.0f / 200.0f);
    if (StartsWith(path, "Sprites/InGame/Enemy")) {
        // Normals stand at y 150 of 160; elites and bosses at 140 of 160, scaled to their size.
        bool normal = width <= 160;
        return Standing(normal ? 10.0f / 160.0f : 20.0f / 160.0f);
    }
    if (StartsWith(path, "Sprites/InGame/Unit")) return Standing(8.0f / 160.0f);
    if (EndsWith(path, "_outfit") && Contains(path, "/Equipment/")) {
        std::string_view base = std::string_view(path).substr(0, path.size() - 7);
        std::size_t slash = base.rfind('/');
        long id = 0;
        // Digits build the id and other characters are skipped; the cap stops it at nine digits,
        // which fit a 32-bit long. A base name of 1203 gives 1203.
        for (char ch : base.substr(slash + 1))
            id = (ch >= '0' && ch <= '9' && id < 100000000) ? id * 10 + (ch - '0') : id;
        if (EquipmentPainter::Decode(id).Slot == 0) {
            // Hung from the hand: the grip is the pivot.
            float gx = WeaponPainter::Grip.x / WeaponPainter::DesignSize.x;
            // Grip.y counts down from the top in design units, so it is scaled by the width ratio,
            // divided by the height and flipped to count from the bottom.
            float gy = 1.0f - WeaponPainter::Grip.y *
                                  (static_cast<float>(width) / WeaponPainter::DesignSize.x) /
                                  static_cast<float>(height);
            return {std::nullopt, std::array<float, 2>{gx, gy}, 100.0f};
        }
        // Helmets sit with the middle of the dome (design 64, 58) on the head's centre.
        if (EquipmentPainter::Decode(id).Slot == 1)
            return {std::nullopt, std::array<float, 2>{0.5f, 1.0f - 58.0f / 128.0f}, 100.0f};
        return {std::nullopt, std::array<float, 2>{0.5f, 0.5f}, 100.0f};
    }
    // Long projectiles pivot half a height in from the right end: 128 x 64 gives 1 - 0.5 * 64 /
    // 128 = 0.75.
    if (StartsWith(path, "Sprites/InGame/Projectile_") && width > height)
        return {
            std::nullopt,
            std::array<float, 2>{1.0f - 0.5f * static_cast<float>(height) / static_cast<float>(width), 0.5f},
            100.0f};
    return {};
}

void SpriteMetaRules::Apply(SpriteCatalog& catalog) {
    for (const std::string& path : catalog.Paths()) {
        const SpriteJob* job = catalog.Find(path);
        SpriteMeta meta = For(path, job->Width, job->Height);
        if (!meta.Empty()) catalog.SetMeta(path, meta);
    }
}

} // namespace GenSprites
