#pragma once
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "InGame/Battle/Effects/EffectFactory.hpp"
#include "InGame/Battle/HitContext.hpp"
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include <memory>

namespace Brimhold {

class EnemyEntity;
class StatModifier;

// What can be hit: the hero and the enemies.
class IBattleTarget {
public:
    virtual ~IBattleTarget() = default;
    virtual int InstanceId() const = 0;
    virtual Engine::Vec2 Position() const = 0;
    // Where homing shots aim and hit texts appear.
    virtual Engine::Vec2 HitPoint() const = 0;
    virtual float Hp() const = 0;
    // Damage of projectiles already flying at it.
    virtual float PendingDamage() const = 0;
    virtual float Age() const = 0;
    virtual bool IsTargetable() const = 0;
    virtual bool IsDead() const = 0;
    virtual StatModifier& Modifier() const = 0;
    virtual void Apply(HitContext hit) = 0;
    virtual void AddPendingDamage(float amount) = 0;
    // One effect per type: a type already present is refreshed and the new object dropped.
    virtual void AddEffect(std::unique_ptr<EffectBase> effect) = 0;
    // The same for an effect of a type at its full duration; the entities reuse their ended
    // effects here so a hit that carries one allocates nothing.
    virtual void ApplyEffect(Enums::EEffect type) { AddEffect(EffectFactory::Create(type)); }
    // The enemy behind this target, or null for the hero.
    virtual EnemyEntity* AsEnemy() { return nullptr; }
    const EnemyEntity* AsEnemy() const { return const_cast<IBattleTarget*>(this)->AsEnemy(); }

    Engine::Event<const HitContext&> OnHit;
    Engine::Event<> OnDied;
};

} // namespace Brimhold
