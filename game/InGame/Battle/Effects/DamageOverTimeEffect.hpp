#pragma once
#include "InGame/Battle/Effects/EffectBase.hpp"

namespace Brimhold {

// Shared tick of burning and poison: a flat hit every half second, through the target's
// mitigation like any hit; the tick that runs the effect out still deals its damage.
class DamageOverTimeEffect : public EffectBase {
public:
    static constexpr float TickInterval = 0.5f;

    DamageOverTimeEffect(float duration, float damagePerTick)
        : EffectBase(duration), _damagePerTick(damagePerTick) {}
    void Tick(IBattleTarget& target, float dt) override;

private:
    float _damagePerTick;
    float _tick = 0.0f;
};

} // namespace Brimhold
