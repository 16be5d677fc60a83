/*
 * Keeps the active effects of one entity and moves them between the active list and the spares.
 * Starting an effect takes its object from the spares, and ending it hands the object back, so the
 * same objects serve the whole fight. The owner is passed into each call and not stored.
 */
#include "InGame/Battle/StatusEffects.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include <algorithm>

namespace Brimhold {

StatusEffects::StatusEffects() {
    // Every kind exists from the start, so no hit allocates an effect.
    EffectFactory::Fill(_spares);
    // At most one effect per type is active, so the list should not outgrow this.
    _effects.reserve(_spares.size());
}

StatusEffects::~StatusEffects() = default;

bool StatusEffects::Add(std::unique_ptr<EffectBase> effect, IBattleTarget& owner) {
    if (!effect) return false;
    for (const auto& present : _effects) {
        if (present->Type() == effect->Type()) {
            present->Refresh(*effect);
            return false;
        }
    }
    _effects.push_back(std::move(effect));
    // Stored first, so the effect is already listed when OnApply runs.
    _effects.back()->OnApply(owner);
    return true;
}

bool StatusEffects::Apply(Enums::EEffect type, IBattleTarget& owner) {
    // Checked before a spare is taken: a present type needs only its duration renewed.
    for (const auto& present : _effects) {
        if (present->Type() == type) {
            present->Refresh(*EffectFactory::FullDuration(type));
            return false;
        }
    }
    return Add(EffectFactory::Take(_spares, type), owner);
}

bool StatusEffects::Tick(IBattleTarget& owner, float dt) {
    bool ended = false;
    // Going backwards, an erase shifts only entries that were already ticked. OnExpire must come
    // before Keep, which takes the pointer out of the slot.
    for (std::size_t i = _effects.size(); i-- > 0;) {
        _effects[i]->Tick(owner, dt);
        if (_effects[i]->IsExpired()) {
            _effects[i]->OnExpire(owner);
            EffectFactory::Keep(_spares, std::move(_effects[i]));
            _effects.erase(_effects.begin() + static_cast<std::ptrdiff_t>(i));
            ended = true;
        }
    }
    return ended;
}

void StatusEffects::ExpireAll(IBattleTarget& owner) {
    for (std::size_t i = _effects.size(); i-- > 0;) _effects[i]->OnExpire(owner);
    DropAll();
}

void StatusEffects::DropAll() {
    for (auto& effect : _effects) EffectFactory::Keep(_spares, std::move(effect));
    _effects.clear();
}

float StatusEffects::ScaleDamageTaken(float damage) const {
    // Multipliers compound: 100 with 1.5 and 0.5 becomes 75.
    for (const auto& effect : _effects) damage *= effect->DamageTakenMultiplier();
    return damage;
}

bool StatusEffects::BlocksAction() const {
    return std::any_of(_effects.begin(), _effects.end(), [](const auto& e) { return e->BlocksAction(); });
}

} // namespace Brimhold
