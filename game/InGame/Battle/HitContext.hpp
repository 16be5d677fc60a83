#pragma once

namespace Brimhold {

// One applied hit. Sources send IsBlocked and IsDodged false; only the hero's Apply sets them.
struct HitContext {
    float Damage = 0.0f;
    bool IsCritical = false;
    bool IsDot = false;
    bool IsInstantKill = false;
    bool IsBlocked = false;
    bool IsDodged = false;
};

} // namespace Brimhold
