#pragma once
#include "Models/PersistantData/SaveRecord.hpp"

namespace Brimhold {

// The player's four settings. A setting missing from the file reads as on, like a fresh install.
class MenuDTO : public SaveRecord<MenuDTO> {
public:
    bool BGM = true;
    bool SFX = true;
    bool Haptic = true;
    bool Notification = true;

    template <class V>
    void Visit(V& v) {
        v("BGM", BGM);
        v("SFX", SFX);
        v("Haptic", Haptic);
        v("Notification", Notification);
    }
};

} // namespace Brimhold
