/*
 * Raises damage through a multiplier instead of a stat change, so expiry has nothing to undo: 10
 * damage becomes 12.
 */
#pragma once
#include "InGame/Battle/Effects/EffectBase.hpp"

namespace Brimhold {

// 20 % more damage taken for 3 s.
class Effect_Weak : public EffectBase {
public:
    Effect_Weak() : EffectBase(DurationSec) {}
    Enums::EEffect Type() const override { return Enums::EEffect::Weak; }
    float DamageTakenMultiplier() const override { return 1.0f + DamageTakenBonus; }

private:
    static constexpr float DurationSec = 3.0f;
    static constexpr float DamageTakenBonus = 0.2f;
};

} // namespace Brimhold
