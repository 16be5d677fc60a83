/*
 * Assembles the full catalog in three steps whose order matters: built-in painters register first,
 * the paths named by data are resolved against them, and metadata is applied last. Resolving looks
 * up which paths already have a picture, so it needs the built-ins in place, and the metadata pass
 * sees only what has been added by then. The resolving step also calls back to the path test here
 * to refuse names.
 */
#include "SpriteSet.hpp"

#include "BackgroundPainter.hpp"
#include "BattleViewPainter.hpp"
#include "BurstPainter.hpp"
#include "CurrencyPainter.hpp"
#include "DungeonHudPainter.hpp"
#include "DropdownArrowPainter.hpp"
#include "EffectPainter.hpp"
#include "EnemyPainter.hpp"
#include "EquipmentPainter.hpp"
#include "ForgePainter.hpp"
#include "FramePainter.hpp"
#include "HeroPainter.hpp"
#include "HudPainter.hpp"
#include "SkillIconPainter.hpp"
#include "SplashPainter.hpp"
#include "SpriteMetaRules.hpp"
#include "TableSprites.hpp"
#include "UiKitPainter.hpp"
#include "UnitPainter.hpp"

#include <ostream>

namespace GenSprites {

bool SpriteSet::IsSafePath(const std::string& path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/') return false;
    // Compares single bytes with an ASCII list, so backslashes, colons, spaces and accented
    // letters are all refused.
    for (char ch : path) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '_' || ch == '-' || ch == '/' || ch == '.';
        if (!ok) return false;
    }
    // Two dots are refused anywhere, even inside a name such as a..b.
    return path.find("..") == std::string::npos && path.find("//") == std::string::npos;
}

SpriteCatalog SpriteSet::Build(const std::vector<SpriteRef>& refs, std::ostream& warnings) {
    SpriteCatalog catalog;
    // A later registration of the same path replaces the earlier one, so this order decides which
    // picture wins.
    SplashPainter::Register(catalog);
    UiKitPainter::Register(catalog);
    DropdownArrowPainter::Register(catalog);
    FramePainter::Register(catalog);
    ForgePainter::Register(catalog);
    CurrencyPainter::Register(catalog);
    EquipmentPainter::RegisterSlotIcons(catalog);
    EquipmentPainter::RegisterDefaultItems(catalog);
    HeroPainter::Register(catalog);
    EnemyPainter::Register(catalog);
    UnitPainter::Register(catalog);
    SkillIconPainter::Register(catalog);
    EffectPainter::Register(catalog);
    BurstPainter::Register(catalog);
    BattleViewPainter::Register(catalog);
    BackgroundPainter::Register(catalog);
    DungeonHudPainter::Register(catalog);
    HudPainter::Register(catalog);
    TableSprites::Summary summary = TableSprites::Resolve(catalog, refs, warnings);
    SpriteMetaRules::Apply(catalog);
    if (summary.Generic > 0 || summary.Rejected > 0)
        warnings << "gen_sprites: " << summary.Named << " paths named by the data, " << summary.Generic
                 << " with a generic picture, " << summary.Rejected << " refused\n";
    return catalog;
}

} // namespace GenSprites
