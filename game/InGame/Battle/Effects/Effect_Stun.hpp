#pragma once
#include "InGame/Battle/Effects/EffectBase.hpp"

namespace Brimhold {

// No action for 1 s (enemies only: the hero has no such gate).
class Effect_Stun : public EffectBase {
public:
    Effect_Stun() : EffectBase(DurationSec) {}
    Enums::EEffect Type() const override { return Enums::EEffect::Stun; }
    bool BlocksAction() const override { return true; }

private:
    static constexpr float DurationSec = 1.0f;
};

} // namespace Brimhold
