#pragma once
#include "InGame/Battle/Effects/DamageOverTimeEffect.hpp"

namespace Brimhold {

// Poison: 0.3 damage every half second for 4 s.
class Effect_Poison : public DamageOverTimeEffect {
public:
    Effect_Poison() : DamageOverTimeEffect(DurationSec, DamagePerTick) {}
    Enums::EEffect Type() const override { return Enums::EEffect::Poison; }

private:
    static constexpr float DurationSec = 4.0f;
    static constexpr float DamagePerTick = 0.3f;
};

} // namespace Brimhold
