#include "InGame/Battle/Effects/EffectFactory.hpp"
#include "InGame/Battle/Effects/Effect_Freeze.hpp"
#include "InGame/Battle/Effects/Effect_Ignite.hpp"
#include "InGame/Battle/Effects/Effect_Poison.hpp"
#include "InGame/Battle/Effects/Effect_Slow.hpp"
#include "InGame/Battle/Effects/Effect_Stun.hpp"
#include "InGame/Battle/Effects/Effect_Weak.hpp"

namespace Brimhold {

std::unique_ptr<EffectBase> EffectFactory::Create(Enums::EEffect type) {
    using Enums::EEffect;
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

} // namespace Brimhold
