#pragma once
#include "InGame/Battle/HitContext.hpp"

namespace Brimhold {

// The floating text of one hit, shown by the character views.
class IHitText {
public:
    virtual ~IHitText() = default;
    virtual void Show(const HitContext& hit) = 0;
};

} // namespace Brimhold
