#pragma once
#include "InGame/Battle/Effects/DamageOverTimeEffect.hpp"

namespace Brimhold {

// Burning: 0.5 damage every half second for 3 s.
class Effect_Ignite : public DamageOverTimeEffect {
public:
    Effect_Ignite() : DamageOverTimeEffect(DurationSec, DamagePerTick) {}
    Enums::EEffect Type() const override { return Enums::EEffect::Ignite; }

private:
    static constexpr float DurationSec = 3.0f;
    static constexpr float DamagePerTick = 0.5f;
};

} // namespace Brimhold
