/*
 * Builds status effects by type and recycles ended ones, so a target can restart an effect without
 * allocating. Spares sit in an array indexed by enum value: Keep files an ended effect, Take
 * resets it and hands it out, and Create steps in when the slot is empty. FullDuration serves
 * read-only samples from an array of its own.
 */
#include "InGame/Battle/Effects/EffectFactory.hpp"
#include "InGame/Battle/Effects/Effect_Freeze.hpp"
#include "InGame/Battle/Effects/Effect_Ignite.hpp"
#include "InGame/Battle/Effects/Effect_Poison.hpp"
#include "InGame/Battle/Effects/Effect_Slow.hpp"
#include "InGame/Battle/Effects/Effect_Stun.hpp"
#include "InGame/Battle/Effects/Effect_Weak.hpp"

namespace Brimhold {

using Enums::EEffect;

namespace {

std::size_t Index(EEffect type) { return static_cast<std::size_t>(type); }

// Also guards the array index, since the spares end at Poison; an effect type placed outside this
// range would be refused.
bool IsEffect(EEffect type) { return type >= EEffect::Ignite && type <= EEffect::Poison; }

// Back to the state its constructor gives, in the same object.
template <class T>
void Restart(EffectBase& effect) {
    // The cast is unchecked, so T must be the object's real type; Reset picks it from Type().
    static_cast<T&>(effect) = T{};
}

void Reset(EffectBase& effect) {
    switch (effect.Type()) {
    case EEffect::Ignite: Restart<Effect_Ignite>(effect); break;
    case EEffect::Stun: Restart<Effect_Stun>(effect); break;
    case EEffect::Weak: Restart<Effect_Weak>(effect); break;
    case EEffect::Slow: Restart<Effect_Slow>(effect); break;
    case EEffect::Freeze: Restart<Effect_Freeze>(effect); break;
    case EEffect::Poison: Restart<Effect_Poison>(effect); break;
    default: break;
    }
}

} // namespace

std::unique_ptr<EffectBase> EffectFactory::Create(EEffect type) {
    switch (type) {
    case EEffect::Ignite: return std::make_unique<Effect_Ignite>();
    case EEffect::Stun: return std::make_unique<Effect_Stun>();
    case EEffect::Weak: return std::make_unique<Effect_Weak>();
    case EEffect::Slow: return std::make_unique<Effect_Slow>();
    case EEffect::Freeze: return std::make_unique<Effect_Freeze>();
    case EEffect::Poison: return std::make_unique<Effect_Poison>();
    default: return nullptr;
    }
}

const EffectBase* EffectFactory::FullDuration(EEffect type) {
    // Built once, on the first call, so the returned pointers stay valid between calls.
    static const Spares fresh = [] {
        Spares made;
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = Create(static_cast<EEffect>(i));
        return made;
    }();
    return IsEffect(type) ? fresh[Index(type)].get() : nullptr;
}

std::unique_ptr<EffectBase> EffectFactory::Take(Spares& spares, EEffect type) {
    if (!IsEffect(type)) return nullptr;
    auto& spare = spares[Index(type)];
    if (!spare) return Create(type);
    // A kept effect has run out, so without the reset it would expire again at once.
    Reset(*spare);
    // The move empties the slot, so the same object cannot be handed out twice.
    return std::move(spare);
}

void EffectFactory::Fill(Spares& spares) {
    for (std::size_t i = 0; i < spares.size(); ++i)
        if (!spares[i]) spares[i] = Create(static_cast<EEffect>(i));
}

void EffectFactory::Keep(Spares& spares, std::unique_ptr<EffectBase> effect) {
    if (!effect || !IsEffect(effect->Type())) return;
    // Replaces any spare already held, which keeps one per type.
    spares[Index(effect->Type())] = std::move(effect);
}

} // namespace Brimhold
