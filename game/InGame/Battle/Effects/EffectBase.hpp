#pragma once
#include "Common/Enums/EEffect.hpp"

namespace Brimhold {

class IBattleTarget;

// A timed condition on the hero or an enemy. Its hooks are called only by the target: OnApply
// when the type is new there, Refresh when it is already present, Tick then the expiry check
// and OnExpire once per battle step, DamageTakenMultiplier in Apply, BlocksAction in CanAct.
class EffectBase {
public:
    explicit EffectBase(float duration) : _remaining(duration) {}
    virtual ~EffectBase() = default;

    virtual Enums::EEffect Type() const = 0;
    virtual bool BlocksAction() const { return false; }
    virtual float DamageTakenMultiplier() const { return 1.0f; }
    virtual void OnApply(IBattleTarget& /*target*/) {}
    virtual void Tick(IBattleTarget& /*target*/, float dt) { _remaining -= dt; }
    virtual void OnExpire(IBattleTarget& /*target*/) {}
    // The remaining time becomes the longer of the two; nothing else changes.
    virtual void Refresh(const EffectBase& incoming);

    bool IsExpired() const { return _remaining <= 0.0f; }
    float Remaining() const { return _remaining; }

protected:
    float _remaining;
};

} // namespace Brimhold
