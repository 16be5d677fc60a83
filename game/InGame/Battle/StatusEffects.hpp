#pragma once
#include "Common/Enums/EEffect.hpp"
#include "InGame/Battle/Effects/EffectFactory.hpp"
#include <memory>
#include <vector>

namespace Brimhold {

class EffectBase;
class IBattleTarget;

// The status effects on one entity, one per type, with a spare of every type kept to start again in
// place: the hero and the enemies share this bookkeeping and differ only in what they raise.
class StatusEffects {
public:
    using List = std::vector<std::unique_ptr<EffectBase>>;

    StatusEffects();
    ~StatusEffects();

    // A present type is refreshed from `effect` (which is dropped). True when it was added.
    bool Add(std::unique_ptr<EffectBase> effect, IBattleTarget& owner);
    // The same at the type's full duration, started from the spare of that type.
    bool Apply(Enums::EEffect type, IBattleTarget& owner);
    // Ticks them, last first; ended ones expire and become spares. True when any ended.
    bool Tick(IBattleTarget& owner, float dt);
    // Every effect ends with its expiry, last first.
    void ExpireAll(IBattleTarget& owner);
    // Every effect goes without its expiry (a pooled entity starting over).
    void DropAll();

    // The damage after each effect's multiplier, in order.
    float ScaleDamageTaken(float damage) const;
    bool BlocksAction() const;
    const List& Effects() const { return _effects; }

private:
    List _effects;
    EffectFactory::Spares _spares;
};

} // namespace Brimhold
