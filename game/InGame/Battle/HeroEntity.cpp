/*
 * Keeps the hero's combat state on top of stat data it only borrows. Loadout and skill collection
 * changes rebuild the attack records or rescale hit points while the fight runs. Dispose ends the
 * subscriptions and expires the effects, so the borrowed data and both systems must still exist
 * when it first runs.
 */
#include "InGame/Battle/HeroEntity.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "Models/RuntimeData/RuntimeHeroData.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include <algorithm>

namespace Brimhold {

using Enums::EStatType;

HeroEntity::HeroEntity(Engine::Vec2 position, RuntimeHeroData& data)
    : _data(data), _initialPosition(position), _skills(SkillCount) {
    _hp = MaxHp();
    _lastMaxHp = MaxHp();
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    // The handlers capture this, so they must be unsubscribed before the hero is gone.
    const auto slot = loadout.OnAnySlotChanged.Subscribe([this] { BuildSkill(); });
    const auto skillSlot = loadout.OnAnySkillSlotChanged.Subscribe([this] { BuildSkill(); });
    const auto hp = loadout.OnAnySlotChanged.Subscribe([this] { ReconcileHp(); });
    // A levelled skill has a new attack record; the fight must use it at once.
    auto& skills = SystemRegistry::Get<SkillSystem>();
    const auto collection = skills.OnInventoryChanged.Subscribe([this] { BuildSkill(); });
    _unsubscribe.push_back([&loadout, slot, skillSlot, hp] {
        loadout.OnAnySlotChanged.Unsubscribe(slot);
        loadout.OnAnySkillSlotChanged.Unsubscribe(skillSlot);
        loadout.OnAnySlotChanged.Unsubscribe(hp);
    });
    _unsubscribe.push_back([&skills, collection] { skills.OnInventoryChanged.Unsubscribe(collection); });
    BuildSkill();
}

HeroEntity::~HeroEntity() { Dispose(); }

void HeroEntity::Dispose() {
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    // Emptied so that a second Dispose, such as the destructor's, does not unsubscribe again.
    _unsubscribe.clear();
    ExpireEffects();
}

void HeroEntity::ExpireEffects() { _effects.ExpireAll(*this); }

Engine::Vec2 HeroEntity::Position() const { return PositionProvider ? PositionProvider() : _initialPosition; }

Engine::Vec2 HeroEntity::Muzzle() const { return MuzzleProvider ? MuzzleProvider() : Position(); }

Engine::Vec2 HeroEntity::HitPoint() const { return HitPointProvider ? HitPointProvider() : Position(); }

float HeroEntity::MaxHp() const { return _data.Modifier()->GetStat(EStatType::Health); }

StatModifier& HeroEntity::Modifier() const { return *_data.Modifier(); }

void HeroEntity::Apply(HitContext hit) {
    if (_hp <= 0.0f) return;
    // Dodge is rolled only when block fails, and armour and effects count only when both fail.
    if (RandomUtil::GetResult(Modifier().GetStat(EStatType::BlockChance))) {
        hit.IsBlocked = true;
    } else if (RandomUtil::GetResult(Modifier().GetStat(EStatType::DodgeChance))) {
        hit.IsDodged = true;
    } else {
        // Armour has diminishing returns: 25 lets through 100/125, so 10 damage becomes 8, and 100
        // halves it.
        hit.Damage = 100.0f / (Modifier().GetStat(EStatType::Armor) + 100.0f) * hit.Damage;
        hit.Damage = _effects.ScaleDamageTaken(hit.Damage);
        _hp -= std::min(hit.Damage, _hp);
        OnHpChanged.Invoke(_hp);
    }
    // Raised for blocked and dodged hits too; those carry their unreduced damage although no hit
    // points were lost.
    OnHit.Invoke(hit);
    if (_hp <= 0.0f) OnDied.Invoke();
}

void HeroEntity::AddPendingDamage(float amount) { _pendingDamage = std::max(0.0f, _pendingDamage + amount); }

void HeroEntity::AddEffect(std::unique_ptr<EffectBase> effect) { _effects.Add(std::move(effect), *this); }

void HeroEntity::ApplyEffect(Enums::EEffect type) { _effects.Apply(type, *this); }

void HeroEntity::TickEffects(float dt) { _effects.Tick(*this, dt); }

void HeroEntity::Revive() {
    _hp = MaxHp();
    // Renewed together with the hit points, so the next ReconcileHp measures its ratio against the
    // right maximum.
    _lastMaxHp = MaxHp();
    OnSpawned.Invoke();
    OnHpChanged.Invoke(_hp);
}

void HeroEntity::Heal() {
    _hp = MaxHp();
    _lastMaxHp = MaxHp();
    OnHpChanged.Invoke(_hp);
}

// Refills the records in place, so the list keeps its length and the basic attack its fixed last
// index. A slot whose skill is not found becomes null, which readers of the list must expect.
void HeroEntity::BuildSkill() {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& skills = SystemRegistry::Get<SkillSystem>();
    const auto& slots = loadout.Skills();
    // Loadout slots beyond the fifth are ignored, which protects the basic attack's entry.
    for (std::size_t i = 0; i < slots.size() && i < BasicAttackIndex; ++i) {
        std::shared_ptr<const RuntimeSkillData> skill;
        _skills[i] = skills.TryGet(slots[i], skill) && skill ? skill->Skill() : nullptr;
    }
    _skills[BasicAttackIndex] = _data.Skill();
}

// Keeps the health fraction when the maximum changes: 50 of 100 becomes 100 of 200. A dead hero
// stays at zero, and a previous maximum of zero counts as full health.
void HeroEntity::ReconcileHp() {
    const float ratio = _lastMaxHp > 0.0f ? _hp / _lastMaxHp : 1.0f;
    // Only after the ratio is taken, which needs the old maximum.
    _lastMaxHp = MaxHp();
    _hp = std::clamp(MaxHp() * ratio, 0.0f, MaxHp());
    OnMaxHpChanged.Invoke();
}

} // namespace Brimhold
