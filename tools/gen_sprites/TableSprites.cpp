/*
 * Matches each path the data names with a painter and registers it under that path, falling back
 * to a generic picture. Resolve filters the references (refused, repeated, equipment, already
 * present) and hands the rest to ByKind, which goes by folder, source file, row and number.
 * Painters are stored as lambdas and run later, so what they need is captured by value while the
 * reference is at hand.
 */
#include "TableSprites.hpp"

#include "BackgroundPainter.hpp"
#include "CurrencyPainter.hpp"
#include "EffectPainter.hpp"
#include "EnemyPainter.hpp"
#include "EquipmentPainter.hpp"
#include "FramePainter.hpp"
#include "GenericPainter.hpp"
#include "Palette.hpp"
#include "ShopPainter.hpp"
#include "SkillIconPainter.hpp"
#include "SpriteSet.hpp"
#include "UnitPainter.hpp"

#include <charconv>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

namespace GenSprites {

namespace {

std::string_view LastSegment(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "Sprites/Currency/Gold" gives "Currency"; a path without a slash has no parent and gives an
// empty view.
std::string_view ParentSegment(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return LastSegment(path.substr(0, slash));
}

// The number at the end of a name ("Stage07" gives 7, "SkillShard_2100" gives 2100).
std::optional<long> TrailingNumber(std::string_view name) {
    std::size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    // More than nine digits counts as no number, so the value fits even a 32-bit long.
    if (start == name.size() || name.size() - start > 9) return std::nullopt;
    long value = 0;
    std::from_chars(name.data() + start, name.data() + name.size(), value);
    return value;
}

// A missing row, an absent column and a non-integer value all give the fallback.
long IntColumn(const nlohmann::ordered_json& row, const char* column, long fallback) {
    if (row.is_object()) {
        auto it = row.find(column);
        if (it != row.end() && it->is_number_integer()) return it->get<long>();
    }
    return fallback;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

constexpr std::string_view OutfitSuffix = "_outfit";

} // namespace

// Returns true once a picture is registered; false sends the caller to the generic one. The tests
// run in order, and some branches return false themselves, which keeps a path from being matched
// by a later, looser test.
bool TableSprites::ByKind(SpriteCatalog& catalog, const SpriteRef& ref) {
    const std::string& path = ref.Path;
    std::string_view last = LastSegment(path);
    std::string_view parent = ParentSegment(path);
    std::optional<long> number = TrailingNumber(last);
    // The row's id wins over digits in the name: row 2100 naming "Icon7" uses 2100.
    std::optional<long> id = ref.Id ? ref.Id : number;

    if (StartsWith(path, "Sprites/Projectile/")) {
        if (EffectPainter::AddProjectile(catalog, path)) return true;
        return false;
    }
    if (parent == "Currency" || ref.File == "CurrencyTable") {
        int type = CurrencyPainter::TypeOfName(std::string(last));
        if (type >= 0) {
            catalog.Add(path, 128, 128, [type](Canvas& c) { CurrencyPainter::ByType(c, type); });
            return true;
        }
        // Uses the number in the name, not the row's id: "SkillShard_2100" passes 2100 whatever
        // row holds it.
        if (number && (StartsWith(last, "SkillShard") || StartsWith(last, "UnitShard"))) {
            CurrencyPainter::AddShard(catalog, path, StartsWith(last, "UnitShard"), *number);
            return true;
        }
        // Ends currency paths here, so an unknown one is not matched by another table's test or a
        // rig's name.
        return false;
    }
    if ((parent == "Skill" || ref.File == "SkillTable") && id) {
        int theme = SkillIconPainter::ThemeOfId(*id);
        catalog.Add(path, 128, 128, [theme](Canvas& c) { SkillIconPainter::Icon(c, theme); });
        return true;
    }
    if ((parent == "Unit" || ref.File == "UnitTable") && id) {
        int look = UnitPainter::LookOfId(*id);
        catalog.Add(path, 128, 128, [look](Canvas& c) { UnitPainter::Portrait(c, look); });
        return true;
    }
    if (parent == "Shop" || ref.File == "ShopItemTable") {
        // Without a usable row the bundle is drawn for currency 0 and an amount of 1.
        int currency = static_cast<int>(IntColumn(ref.Row, "RewardCurrencyId", 0));
        long amount = IntColumn(ref.Row, "RewardAmount", 1);
        catalog.Add(path, 128, 128,
                    [currency, amount](Canvas& c) { ShopPainter::Bundle(c, currency, amount); });
        return true;
    }
    if ((StartsWith(path, "Sprites/Stage/Background/") || StartsWith(path, "Sprites/Stage/Object/")) &&
        number) {
        BackgroundPainter::AddStage(catalog, path, static_cast<int>(*number),
                                    StartsWith(path, "Sprites/Stage/Object/"));
        return true;
    }
    if (StartsWith(path, "Sprites/UIs/Frame/")) {
        // The first rarity whose name occurs in the last segment wins, starting from -1; with no
        // match the rig tests still run.
        for (int r = -1; r < Palette::RarityCount; ++r)
            if (last.find(Palette::RarityName(r)) != std::string_view::npos) {
                catalog.Add(path, 160, 160, [r](Canvas& c) { FramePainter::Frame(c, r); });
                return true;
            }
    }
    // A rig names its own sprites: draw the whole figure of the look the rig is named after.
    if (int look = EnemyPainter::LookOfName(ref.File); look >= 0) {
        // Enemies are tried before units, so a file name known to both draws the enemy. The canvas
        // size follows the look.
        int size = EnemyPainter::PixelSize(look);
        catalog.Add(path, size, size, [look](Canvas& c) { EnemyPainter::Draw(c, look); });
        return true;
    }
    if (int look = UnitPainter::LookOfName(ref.File); look >= 0) {
        catalog.Add(path, 160, 160, [look](Canvas& c) { UnitPainter::Draw(c, look); });
        return true;
    }
    return false;
}

TableSprites::Summary TableSprites::Resolve(SpriteCatalog& catalog, const std::vector<SpriteRef>& refs,
                                            std::ostream& warnings) {
    Summary summary;
    std::set<std::string> seen;
    for (const SpriteRef& ref : refs) {
        // Checked before the duplicate test, so a refused path is counted and reported each time
        // it occurs.
        if (!SpriteSet::IsSafePath(ref.Path)) {
            ++summary.Rejected;
            warnings << "gen_sprites: warning: " << ref.File << ": refusing sprite path \"" << ref.Path
                     << "\"\n";
            continue;
        }
        // The first reference to a path decides its picture; later ones from another row or file
        // are dropped.
        if (!seen.insert(ref.Path).second) continue;
        ++summary.Named;
        bool equipment = ref.File == "EquipmentTable" || ref.Path.find("/Equipment/") != std::string::npos;
        std::optional<long> id = ref.Id ? ref.Id : TrailingNumber(LastSegment(ref.Path));
        if (equipment && id) {
            // Icon and outfit always come as a pair, whichever of the two the data names.
            std::string icon = EndsWith(ref.Path, OutfitSuffix)
                                   ? ref.Path.substr(0, ref.Path.size() - OutfitSuffix.size())
                                   : ref.Path;
            // One missing half is enough to call AddItem, which gets the path without the suffix:
            // ".../1203_outfit" passes ".../1203".
            if (!catalog.Has(icon) || !catalog.Has(icon + std::string(OutfitSuffix)))
                EquipmentPainter::AddItem(catalog, icon, *id);
            continue;
        }
        // Has runs first, so a built-in or earlier picture is kept and ByKind is not asked.
        if (catalog.Has(ref.Path) || ByKind(catalog, ref)) continue;
        ++summary.Generic;
        warnings << "gen_sprites: warning: no painter for \"" << ref.Path << "\" (" << ref.File << "."
                 << ref.Field << "); it gets a generic picture\n";
        // The lambdas copy this string because painters may run after the references are gone.
        std::string path = ref.Path;
        bool world = StartsWith(path, "Sprites/InGame/") || StartsWith(path, "Sprites/Projectile/");
        if (world)
            catalog.Add(path, 96, 96, [path](Canvas& c) { GenericPainter::Mote(c, path); });
        else
            catalog.Add(path, 128, 128, [path](Canvas& c) { GenericPainter::Icon(c, path); });
    }
    return summary;
}

} // namespace GenSprites
