/*
 * Stops movement with a -1 Multiple term on move speed and cancels it with +1 on expiry, so the
 * two hooks must run in pairs.
 */
#include "InGame/Battle/Effects/Effect_Freeze.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/StatModifier.hpp"

namespace Brimhold {

using Enums::EModifierType;
using Enums::EStatType;

void Effect_Freeze::OnApply(IBattleTarget& target) {
    target.Modifier().Add(EStatType::MoveSpeed, EModifierType::Multiple, -1.0f);
}

void Effect_Freeze::OnExpire(IBattleTarget& target) {
    target.Modifier().Add(EStatType::MoveSpeed, EModifierType::Multiple, 1.0f);
}

} // namespace Brimhold
