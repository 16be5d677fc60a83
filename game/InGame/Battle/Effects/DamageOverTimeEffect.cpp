/*
 * Turns elapsed time into hits: a 1.2 s step from zero deals two and carries 0.2 s over.
 */
#include "InGame/Battle/Effects/DamageOverTimeEffect.hpp"
#include "InGame/Battle/IBattleTarget.hpp"

namespace Brimhold {

void DamageOverTimeEffect::Tick(IBattleTarget& target, float dt) {
    _remaining -= dt;
    _tick += dt;
    while (_tick >= TickInterval) {
        _tick -= TickInterval;
        HitContext hit;
        hit.Damage = _damagePerTick;
        hit.IsDot = true;
        target.Apply(hit);
    }
}

} // namespace Brimhold
