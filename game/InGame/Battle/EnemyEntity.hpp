#pragma once
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/StatusEffects.hpp"
#include "Models/RuntimeData/RuntimeEnmeyData.hpp"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Brimhold {

class EffectBase;

// One enemy. Pooled by the battle world: created empty, then initialised again for every spawn.
class EnemyEntity : public IBattleAttacker, public IBattleTarget {
public:
    EnemyEntity();
    ~EnemyEntity() override;

    // Takes the loop's stat factors now; `now` is the game clock (for Age).
    void Init(int id, const StatModifier& multiplier, Engine::Vec2 position, double now);
    // Drops subscribers, providers, effects (without their expiry) and the attack record.
    void ResetForPool();

    const RuntimeEnmeyData& Data() const { return *_data; }
    bool HasData() const { return _data.has_value(); }

    int InstanceId() const override { return _instanceId; }
    void SetInstanceId(int id) { _instanceId = id; }
    Engine::Vec2 Position() const override;
    Engine::Vec2 Muzzle() const override;
    Engine::Vec2 HitPoint() const override;
    float Hp() const override { return _hp; }
    float MaxHp() const;
    float PendingDamage() const override { return _pendingDamage; }
    float Age() const override;
    bool IsTargetable() const override { return _hp > 0.0f && !IsPooled && !IsRemoveRequested; }
    bool IsDead() const override { return _hp <= 0.0f; }
    StatModifier& Modifier() const override { return *_data->Modifier(); }
    float MoveSpeed() const;
    // No effect forbids action (stun, freeze).
    bool CanAct() const;
    const SkillList& Skills() const override { return _skills; }
    float BaseWindupTime() const override { return BaseWindupTimeProvider ? BaseWindupTimeProvider() : 0.0f; }
    bool IsEnemySide() const override { return true; }
    EnemyEntity* AsEnemy() override { return this; }
    const std::vector<std::unique_ptr<EffectBase>>& Effects() const { return _effects.Effects(); }
    int Facing() const { return _facing; }

    void Apply(HitContext hit) override;
    void AddPendingDamage(float amount) override;
    void AddEffect(std::unique_ptr<EffectBase> effect) override;
    void ApplyEffect(Enums::EEffect type) override;
    void TickEffects(float dt);
    void NotifyAttack(const RuntimeEntitySkillData& skill) override { OnAttack.Invoke(skill); }
    void NotifyMove(int facing);
    // Leaves the field without dying (a path's end, a failed run).
    void Remove();

    std::function<Engine::Vec2()> PositionProvider;
    std::function<Engine::Vec2()> MuzzleProvider;
    std::function<Engine::Vec2()> HitPointProvider;
    std::function<float()> BaseWindupTimeProvider;
    bool IsPooled = false;
    bool IsRemoveRequested = false;
    // The game clock the enemy reads for its age.
    std::function<double()> Clock;

    Engine::Event<float> OnHpChanged;
    Engine::Event<int> OnMove;
    Engine::Event<const std::vector<std::unique_ptr<EffectBase>>&> OnEffectsChanged;
    Engine::Event<> OnRemoved;

private:
    std::optional<RuntimeEnmeyData> _data;
    Engine::Vec2 _initialPosition;
    double _spawnTime = 0.0;
    int _instanceId = 0;
    float _hp = 0.0f;
    float _pendingDamage = 0.0f;
    int _facing = -1;
    SkillList _skills;
    StatusEffects _effects;
};

} // namespace Brimhold
