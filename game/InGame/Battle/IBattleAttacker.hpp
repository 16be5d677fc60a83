#pragma once
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include <memory>
#include <vector>

namespace Brimhold {

class RuntimeEntitySkillData;
class StatModifier;

// What attacks: the hero, the units and the enemies.
class IBattleAttacker {
public:
    using SkillList = std::vector<std::shared_ptr<RuntimeEntitySkillData>>;

    virtual ~IBattleAttacker() = default;
    virtual int InstanceId() const = 0;
    virtual Engine::Vec2 Position() const = 0;
    // Where its projectiles start.
    virtual Engine::Vec2 Muzzle() const = 0;
    // Its attack records, walked by the attack cycle; entries may be empty.
    virtual const SkillList& Skills() const = 0;
    // Seconds from the start of its attack animation to the moment the attack fires.
    virtual float BaseWindupTime() const = 0;
    virtual StatModifier& Modifier() const = 0;
    virtual void NotifyAttack(const RuntimeEntitySkillData& skill) = 0;
    // Enemies hit the hero's side; the hero and units hit the enemies.
    virtual bool IsEnemySide() const { return false; }

    Engine::Event<const RuntimeEntitySkillData&> OnAttack;
};

} // namespace Brimhold
