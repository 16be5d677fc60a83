#pragma once
#include "InGame/Battle/Effects/EffectBase.hpp"

namespace Brimhold {

// Half the move speed and 20 % less attack speed for 2 s.
class Effect_Slow : public EffectBase {
public:
    Effect_Slow() : EffectBase(DurationSec) {}
    Enums::EEffect Type() const override { return Enums::EEffect::Slow; }
    void OnApply(IBattleTarget& target) override;
    void OnExpire(IBattleTarget& target) override;

private:
    static constexpr float DurationSec = 2.0f;
    static constexpr float SlowMovePercent = 0.5f;
    static constexpr float SlowAttackPercent = 0.2f;
};

} // namespace Brimhold
