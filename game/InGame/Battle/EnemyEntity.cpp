#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include <algorithm>

namespace Brimhold {

using Enums::EStatType;

EnemyEntity::EnemyEntity() {
    // Pooled entities carry every effect kind from the start: hits never allocate one.
    EffectFactory::Fill(_spareEffects);
    _effects.reserve(_spareEffects.size());
}
EnemyEntity::~EnemyEntity() = default;

void EnemyEntity::Init(int id, const StatModifier& multiplier, Engine::Vec2 position, double now) {
    _data.emplace(id, multiplier);
    _hp = MaxHp();
    IsPooled = false;
    IsRemoveRequested = false;
    _initialPosition = position;
    _facing = 0;
    _spawnTime = now;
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
    for (auto& effect : _effects) EffectFactory::Keep(_spareEffects, std::move(effect));
    _effects.clear();
}

Engine::Vec2 EnemyEntity::Position() const {
    return PositionProvider ? PositionProvider() : _initialPosition;
}

Engine::Vec2 EnemyEntity::Muzzle() const { return MuzzleProvider ? MuzzleProvider() : Position(); }

Engine::Vec2 EnemyEntity::HitPoint() const { return HitPointProvider ? HitPointProvider() : Position(); }

float EnemyEntity::MaxHp() const { return _data->Modifier()->GetStat(EStatType::Health); }

float EnemyEntity::Age() const { return Clock ? static_cast<float>(Clock() - _spawnTime) : 0.0f; }

float EnemyEntity::MoveSpeed() const { return _data->Modifier()->GetStat(EStatType::MoveSpeed); }

bool EnemyEntity::CanAct() const {
    return std::none_of(_effects.begin(), _effects.end(), [](const auto& e) { return e->BlocksAction(); });
}

void EnemyEntity::Apply(HitContext hit) {
    if (_hp <= 0.0f) return;
    for (const auto& effect : _effects) hit.Damage *= effect->DamageTakenMultiplier();
    _hp -= std::min(hit.Damage, _hp);
    OnHit.Invoke(hit);
    OnHpChanged.Invoke(_hp);
    if (_hp <= 0.0f) OnDied.Invoke();
}

void EnemyEntity::AddPendingDamage(float amount) { _pendingDamage = std::max(0.0f, _pendingDamage + amount); }

void EnemyEntity::AddEffect(std::unique_ptr<EffectBase> effect) {
    if (!effect) return;
    for (const auto& present : _effects) {
        if (present->Type() == effect->Type()) {
            present->Refresh(*effect);
            return;
        }
    }
    if (_effects.capacity() < _spareEffects.size()) _effects.reserve(_spareEffects.size());
    _effects.push_back(std::move(effect));
    _effects.back()->OnApply(*this);
    OnEffectsChanged.Invoke(_effects);
}

void EnemyEntity::ApplyEffect(Enums::EEffect type) {
    for (const auto& present : _effects) {
        if (present->Type() == type) {
            present->Refresh(*EffectFactory::FullDuration(type));
            return;
        }
    }
    AddEffect(EffectFactory::Take(_spareEffects, type));
}

void EnemyEntity::TickEffects(float dt) {
    bool removed = false;
    for (std::size_t i = _effects.size(); i-- > 0;) {
        _effects[i]->Tick(*this, dt);
        if (_effects[i]->IsExpired()) {
            _effects[i]->OnExpire(*this);
            EffectFactory::Keep(_spareEffects, std::move(_effects[i]));
            _effects.erase(_effects.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (removed) OnEffectsChanged.Invoke(_effects);
}

void EnemyEntity::NotifyMove(int facing) {
    if (facing == _facing) return;
    _facing = facing;
    OnMove.Invoke(facing);
}

void EnemyEntity::Remove() {
    IsRemoveRequested = true;
    OnRemoved.Invoke();
}

} // namespace Brimhold
