#include "SpriteSet.hpp"

#include "CurrencyPainter.hpp"
#include "EnemyPainter.hpp"
#include "EquipmentPainter.hpp"
#include "FramePainter.hpp"
#include "HeroPainter.hpp"
#include "SplashPainter.hpp"
#include "UiKitPainter.hpp"
#include "UnitPainter.hpp"

#include <ostream>

namespace GenSprites {

bool SpriteSet::IsSafePath(const std::string& path)
{
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/')
        return false;
    for (char ch : path) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-'
            || ch == '/' || ch == '.';
        if (!ok)
            return false;
    }
    return path.find("..") == std::string::npos && path.find("//") == std::string::npos;
}

SpriteCatalog SpriteSet::Build(const std::vector<SpriteRef>& refs, std::ostream& warnings)
{
    SpriteCatalog catalog;
    SplashPainter::Register(catalog);
    UiKitPainter::Register(catalog);
    FramePainter::Register(catalog);
    CurrencyPainter::Register(catalog);
    EquipmentPainter::RegisterSlotIcons(catalog);
    EquipmentPainter::RegisterDefaultItems(catalog);
    HeroPainter::Register(catalog);
    EnemyPainter::Register(catalog);
    UnitPainter::Register(catalog);
    (void)refs;
    (void)warnings;
    return catalog;
}

} // namespace GenSprites
