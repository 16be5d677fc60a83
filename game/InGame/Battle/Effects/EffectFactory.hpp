#pragma once
#include "Common/Enums/EEffect.hpp"
#include <array>
#include <memory>
#include <vector>

namespace Brimhold {

class EffectBase;

// Makes the status effect of a type at its full duration. Splash is an area hit, not an effect.
class EffectFactory {
public:
    // A target's expired effects, one per type, kept to be started again without allocating.
    using Spares =
        std::array<std::unique_ptr<EffectBase>, static_cast<std::size_t>(Enums::EEffect::Poison) + 1>;

    static std::unique_ptr<EffectBase> Create(Enums::EEffect type);
    // The effect of a type as Create makes it: what a refresh of a present effect compares with.
    // Null for a type that is no effect.
    static const EffectBase* FullDuration(Enums::EEffect type);
    // Create, but from the spare of that type when there is one, reset to its full duration.
    static std::unique_ptr<EffectBase> Take(Spares& spares, Enums::EEffect type);
    // One spare of every type, made with the entity, so its first effect of a kind allocates nothing.
    static void Fill(Spares& spares);
    // Keeps an ended effect as the spare of its type.
    static void Keep(Spares& spares, std::unique_ptr<EffectBase> effect);
};

} // namespace Brimhold
