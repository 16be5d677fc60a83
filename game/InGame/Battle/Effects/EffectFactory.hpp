#pragma once
#include "Common/Enums/EEffect.hpp"
#include <memory>
#include <vector>

namespace Brimhold {

class EffectBase;

// Makes the status effect of a type at its full duration. Splash is an area hit, not an effect.
class EffectFactory {
public:
    static std::unique_ptr<EffectBase> Create(Enums::EEffect type);
};

} // namespace Brimhold
