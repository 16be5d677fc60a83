/*
 * Holds an enemy's combat state across repeated uses of one object. Init loads the record and full
 * hit points, hits and effects then change that state and raise events, and ResetForPool drops
 * what was tied to the last use. Init must come before anything that reads stats, since the record
 * is empty until then.
 */
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include <algorithm>

namespace Brimhold {

using Enums::EStatType;

EnemyEntity::EnemyEntity() = default;
EnemyEntity::~EnemyEntity() = default;

void EnemyEntity::Init(int id, const StatModifier& multiplier, Engine::Vec2 position, double now) {
    // A pooled enemy of the same kind renews its records in place.
    if (!_data || !_data->Renew(id, multiplier)) _data.emplace(id, multiplier);
    // Must follow the record's renewal, because MaxHp reads the modifier inside it.
    _hp = MaxHp();
    IsPooled = false;
    IsRemoveRequested = false;
    _initialPosition = position;
    _facing = 0;
    _spawnTime = now;
    // Appends, so it relies on ResetForPool having emptied the list since the last Init.
    _skills.push_back(_data->Skill());
}

void EnemyEntity::ResetForPool() {
    OnHit.Clear();
    OnHpChanged.Clear();
    OnDied.Clear();
    OnAttack.Clear();
    OnMove.Clear();
    OnEffectsChanged.Clear();
    OnRemoved.Clear();
    PositionProvider = nullptr;
    MuzzleProvider = nullptr;
    HitPointProvider = nullptr;
    BaseWindupTimeProvider = nullptr;
    _facing = 0;
    IsPooled = true;
    _pendingDamage = 0.0f;
    _skills.clear();
    _effects.DropAll();
}

Engine::Vec2 EnemyEntity::Position() const {
    return PositionProvider ? PositionProvider() : _initialPosition;
}

// Without a provider this falls back to Position, which itself falls back to the spawn position.
Engine::Vec2 EnemyEntity::Muzzle() const { return MuzzleProvider ? MuzzleProvider() : Position(); }

Engine::Vec2 EnemyEntity::HitPoint() const { return HitPointProvider ? HitPointProvider() : Position(); }

float EnemyEntity::MaxHp() const { return _data->Modifier()->GetStat(EStatType::Health); }

// Subtracts in double and narrows afterwards, so a large clock value does not coarsen the age.
float EnemyEntity::Age() const { return Clock ? static_cast<float>(Clock() - _spawnTime) : 0.0f; }

float EnemyEntity::MoveSpeed() const { return _data->Modifier()->GetStat(EStatType::MoveSpeed); }

bool EnemyEntity::CanAct() const { return !_effects.BlocksAction(); }

void EnemyEntity::Apply(HitContext hit) {
    // A hit on a dead enemy is dropped whole, so it cannot report the death again.
    if (_hp <= 0.0f) return;
    hit.Damage = _effects.ScaleDamageTaken(hit.Damage);
    // Hit points stop at zero, but the event keeps the full damage: 8 damage on 5 hit points
    // leaves 0 and reports 8.
    _hp -= std::min(hit.Damage, _hp);
    OnHit.Invoke(hit);
    OnHpChanged.Invoke(_hp);
    if (_hp <= 0.0f) OnDied.Invoke();
}

void EnemyEntity::AddPendingDamage(float amount) { _pendingDamage = std::max(0.0f, _pendingDamage + amount); }

void EnemyEntity::AddEffect(std::unique_ptr<EffectBase> effect) {
    if (_effects.Add(std::move(effect), *this)) OnEffectsChanged.Invoke(_effects.Effects());
}

void EnemyEntity::ApplyEffect(Enums::EEffect type) {
    if (_effects.Apply(type, *this)) OnEffectsChanged.Invoke(_effects.Effects());
}

void EnemyEntity::TickEffects(float dt) {
    if (_effects.Tick(*this, dt)) OnEffectsChanged.Invoke(_effects.Effects());
}

void EnemyEntity::NotifyMove(int facing) {
    if (facing == _facing) return;
    _facing = facing;
    OnMove.Invoke(facing);
}

// Hit points stay as they are and OnDied is not raised; the flag is set first, so listeners
// already find the enemy untargetable.
void EnemyEntity::Remove() {
    IsRemoveRequested = true;
    OnRemoved.Invoke();
}

} // namespace Brimhold
