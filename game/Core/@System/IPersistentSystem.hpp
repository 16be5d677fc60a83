#pragma once

namespace Brimhold {

class SaveLoadSystem;

// A system that owns a save record; the registry binds it before Init.
class IPersistentSystem {
public:
    virtual ~IPersistentSystem() = default;
    virtual void BindSave(SaveLoadSystem& save) = 0;
};

} // namespace Brimhold
