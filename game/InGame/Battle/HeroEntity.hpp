#pragma once
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/StatusEffects.hpp"
#include "core/Event.hpp"
#include <functional>
#include <memory>
#include <vector>

namespace Brimhold {

class EffectBase;
class RuntimeHeroData;

// The hero in battle: hit points, status effects and its six attack records (the five loadout
// skill slots, then the basic attack). Its stats are the loadout's, read live.
class HeroEntity : public IBattleAttacker, public IBattleTarget {
public:
    static constexpr std::size_t SkillCount = 6;
    static constexpr std::size_t BasicAttackIndex = 5;

    // Subscribes to the loadout and the skill collection and builds the attack records.
    HeroEntity(Engine::Vec2 position, RuntimeHeroData& data);
    ~HeroEntity() override;
    HeroEntity(const HeroEntity&) = delete;
    HeroEntity& operator=(const HeroEntity&) = delete;

    // Drops the subscriptions and expires the status effects, so no battle term stays on the
    // loadout's long-lived stat modifier.
    void Dispose();

    int InstanceId() const override { return _instanceId; }
    void SetInstanceId(int id) { _instanceId = id; }
    Engine::Vec2 Position() const override;
    Engine::Vec2 Muzzle() const override;
    Engine::Vec2 HitPoint() const override;
    float Hp() const override { return _hp; }
    float MaxHp() const;
    float PendingDamage() const override { return _pendingDamage; }
    float Age() const override { return 0.0f; }
    bool IsTargetable() const override { return _hp > 0.0f; }
    bool IsDead() const override { return _hp <= 0.0f; }
    StatModifier& Modifier() const override;
    const SkillList& Skills() const override { return _skills; }
    float BaseWindupTime() const override { return BaseWindupTimeProvider ? BaseWindupTimeProvider() : 0.0f; }
    const std::vector<std::unique_ptr<EffectBase>>& Effects() const { return _effects.Effects(); }

    void Apply(HitContext hit) override;
    void AddPendingDamage(float amount) override;
    void AddEffect(std::unique_ptr<EffectBase> effect) override;
    void ApplyEffect(Enums::EEffect type) override;
    void TickEffects(float dt);
    void NotifyAttack(const RuntimeEntitySkillData& skill) override { OnAttack.Invoke(skill); }
    // A loop start that finds the hero dead, or alive.
    void Revive();
    void Heal();
    // Loadout and collection handlers.
    void BuildSkill();
    void ReconcileHp();

    std::function<Engine::Vec2()> PositionProvider;
    std::function<Engine::Vec2()> MuzzleProvider;
    std::function<Engine::Vec2()> HitPointProvider;
    std::function<float()> BaseWindupTimeProvider;

    Engine::Event<float> OnHpChanged;
    Engine::Event<> OnMaxHpChanged;
    Engine::Event<> OnSpawned;

private:
    void ExpireEffects();

    RuntimeHeroData& _data;
    Engine::Vec2 _initialPosition;
    float _lastMaxHp = 0.0f;
    int _instanceId = 0;
    float _hp = 0.0f;
    float _pendingDamage = 0.0f;
    SkillList _skills;
    StatusEffects _effects;
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace Brimhold
