#pragma once
#include "Core/@System/LoadoutSystem.hpp"
#include "UIs/Binder/HudBand.hpp"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Brimhold {
class RuntimeUnitData;
}

namespace Brimhold::UI {

class UnitDispatcher;
class UnitGuider;

// What a loadout slot needs of the unit collection and the unit slots.
struct UnitSlotTraits {
    using Runtime = RuntimeUnitData;
    using Dispatcher = UnitDispatcher;
    using Guider = UnitGuider;

    static constexpr const char* RowName = "UnitSlots";
    static constexpr Engine::UiRect RowRect = HudBand::Of(600, 1975, 1080, 2085);
    static constexpr int SlotCount = LoadoutSystem::UnitSlotCount;
    static constexpr const char* SlotPrefix = "Unit_";
    // Whether the HUD row's slots run their cover down.
    static constexpr bool RowUpdatesTimer = false;
    // A dispatcher added without SetParts.
    static constexpr bool UpdateTimerByDefault = false;
    // Whether the whole seconds left are written under the cover.
    static constexpr bool WritesSeconds = false;

    static const auto& Slots(const LoadoutSystem& loadout) { return loadout.Units(); }
    static EventDictionaryWrapper<int, int>& SlotChanged(LoadoutSystem& loadout) {
        return loadout.OnUnitSlotChanged;
    }
    static std::string RedDotPath(int index) { return LoadoutSystem::UnitRedDotPath(index); }
    static bool TryGetSlotted(const LoadoutSystem& loadout, int index, int& id) {
        return loadout.TryGetUnit(index, id);
    }

    static std::shared_ptr<Engine::Sprite> EmptyIcon();
    static bool TryGet(int id, std::shared_ptr<const Runtime>& data);
    // The slotted entry's details.
    static void OpenInfo(int id);
    // The loadout's panel of this collection.
    static void OpenPanel();
};

} // namespace Brimhold::UI
