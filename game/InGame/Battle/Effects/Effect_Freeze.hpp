/*
 * Forbids action through BlocksAction and movement through a stat change made in OnApply and
 * undone in OnExpire, while the base class counts the time down.
 */
#pragma once
#include "InGame/Battle/Effects/EffectBase.hpp"

namespace Brimhold {

// No action and no movement for 1.5 s.
class Effect_Freeze : public EffectBase {
public:
    Effect_Freeze() : EffectBase(DurationSec) {}
    Enums::EEffect Type() const override { return Enums::EEffect::Freeze; }
    bool BlocksAction() const override { return true; }
    void OnApply(IBattleTarget& target) override;
    void OnExpire(IBattleTarget& target) override;

private:
    static constexpr float DurationSec = 1.5f;
};

} // namespace Brimhold
