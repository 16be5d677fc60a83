/*
 * Lowers move and attack speed with negative Multiple terms on apply and adds the same amounts
 * back on expiry. Each OnApply needs exactly one OnExpire, or the target keeps a leftover change.
 */
#include "InGame/Battle/Effects/Effect_Slow.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/StatModifier.hpp"

namespace Brimhold {

using Enums::EModifierType;
using Enums::EStatType;

void Effect_Slow::OnApply(IBattleTarget& target) {
    target.Modifier().Add(EStatType::MoveSpeed, EModifierType::Multiple, -SlowMovePercent);
    target.Modifier().Add(EStatType::AttackSpeed, EModifierType::Multiple, -SlowAttackPercent);
}

void Effect_Slow::OnExpire(IBattleTarget& target) {
    target.Modifier().Add(EStatType::MoveSpeed, EModifierType::Multiple, SlowMovePercent);
    target.Modifier().Add(EStatType::AttackSpeed, EModifierType::Multiple, SlowAttackPercent);
}

} // namespace Brimhold
