#pragma once
#include "Core/@System/LoadoutSystem.hpp"
#include "UIs/Binder/HudBand.hpp"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Brimhold {
class RuntimeSkillData;
}

namespace Brimhold::UI {

class SkillDispatcher;
class SkillGuider;

// What a loadout slot needs of the skill collection and the skill slots.
struct SkillSlotTraits {
    using Runtime = RuntimeSkillData;
    using Dispatcher = SkillDispatcher;
    using Guider = SkillGuider;

    static constexpr const char* RowName = "SkillSlots";
    static constexpr Engine::UiRect RowRect = HudBand::Of(0, 1975, 600, 2085);
    static constexpr int SlotCount = LoadoutSystem::SkillSlotCount;
    static constexpr const char* SlotPrefix = "Skill_";
    // Whether the HUD row's slots run their cover down.
    static constexpr bool RowUpdatesTimer = true;
    // A dispatcher added without SetParts.
    static constexpr bool UpdateTimerByDefault = true;
    // Whether the whole seconds left are written under the cover.
    static constexpr bool WritesSeconds = true;

    static const auto& Slots(const LoadoutSystem& loadout) { return loadout.Skills(); }
    static EventDictionaryWrapper<int, int>& SlotChanged(LoadoutSystem& loadout) {
        return loadout.OnSkillSlotChanged;
    }
    static std::string RedDotPath(int index) { return LoadoutSystem::SkillRedDotPath(index); }
    static bool TryGetSlotted(const LoadoutSystem& loadout, int index, int& id) {
        return loadout.TryGetSkill(index, id);
    }

    static std::shared_ptr<Engine::Sprite> EmptyIcon();
    static bool TryGet(int id, std::shared_ptr<const Runtime>& data);
    // The slotted entry's details.
    static void OpenInfo(int id);
    // The loadout's panel of this collection.
    static void OpenPanel();
};

} // namespace Brimhold::UI
