#pragma once

namespace Brimhold {

// Base of every long-lived game service. Made by SystemRegistry, never torn down.
class SystemBase {
public:
    virtual ~SystemBase() = default;
    // Called once by the registry, after BindSave for a persistent system.
    virtual void Init() = 0;
};

} // namespace Brimhold
