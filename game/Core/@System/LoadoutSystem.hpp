#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EStatType.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "Models/PersistantData/LoadoutDTO.hpp"
#include "Models/RuntimeData/RuntimeHeroData.hpp"
#include "core/Event.hpp"
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brimhold {

class CombatPowerConfig;
class HeroConfig;
class RuntimeEquipmentData;

// What the hero wears and fields: one item per equipment slot, five skill slots and four unit
// slots. The equipped items' stats over the hero config make the hero's stat modifier, read live
// in battle through Hero; with the slotted skills and units they make the combat power.
class LoadoutSystem : public PersistentSystem<LoadoutDTO> {
public:
    static constexpr int SkillSlotCount = static_cast<int>(LoadoutDTO::SkillSlotCount);
    static constexpr int UnitSlotCount = static_cast<int>(LoadoutDTO::UnitSlotCount);
    // Stones of one draw batch: an empty slot's badge lights when a draw could fill it.
    static constexpr int DrawBatchPrice = 50;

    // Reads the hero config, takes the saved items the inventory still holds (a first start
    // equips the starting item), builds the hero and the combat power and sets up the badges.
    // Saved entries that name nothing that exists any more are skipped in use with a warning and
    // stay in the record. After an inventory reset the starting weapon is given again.
    void Init() override;

    // The equipped instance ids, in slot order.
    std::vector<int> Equipments() const;
    const std::array<std::int32_t, LoadoutDTO::SkillSlotCount>& Skills() const { return _data->Skills; }
    const std::array<std::int32_t, LoadoutDTO::UnitSlotCount>& Units() const { return _data->Units; }

    bool TryGet(Enums::EEquipmentSlotType slot, int& instanceId) const;
    // An index outside the slots or an empty slot: false and -1. A slot whose id has no table
    // row: false (it is not used) with that id.
    bool TryGetSkill(int index, int& id) const;
    bool TryGetUnit(int index, int& id) const;
    // False for -1; otherwise whether any slot holds the id.
    bool IsSkillEquipped(int id) const;
    bool IsUnitEquipped(int id) const;

    // Puts an owned item into its slot; the replaced item stays in the inventory. An id the
    // inventory does not know changes nothing.
    void Equip(int instanceId);
    // The first unlocked empty slot gets the id; false when there is none.
    bool TryEquipSkill(int id);
    bool TryEquipUnit(int id);
    // Stores the id in the slot (-1 empties it); an index outside the slots changes nothing.
    void EquipSkill(int index, int id);
    void EquipUnit(int index, int id);
    void UnequipSkill(int index) { EquipSkill(index, LoadoutDTO::Empty); }
    void UnequipUnit(int index) { EquipUnit(index, LoadoutDTO::Empty); }

    // Rebuilds the stat modifier from the equipped items, each stat scaled by its item's rarity.
    void BuildModifiers();
    // The hero's stat with equipment; the base of Hero's modifier.
    float GetStat(Enums::EStatType stat) const { return _modifier->GetStat(stat); }
    // The combat power if the candidate replaced the item of its slot (skills and units as now).
    float EvaluateCombatPower(const RuntimeEquipmentData& candidate);

    static std::string SkillRedDotPath(int index);
    static std::string UnitRedDotPath(int index);

    // The hero's runtime data, made once by Init; battle changes go on its modifier.
    RuntimeHeroData& Hero();
    // The last computed combat power (0 before the first computation; not saved).
    float CombatPower() const { return _combatPower; }

    EventDictionaryWrapper<Enums::EEquipmentSlotType, int> OnEquipmentSlotChanged;
    EventDictionaryWrapper<int, int> OnSkillSlotChanged;
    EventDictionaryWrapper<int, int> OnUnitSlotChanged;
    Engine::Event<> OnAnySlotChanged;
    Engine::Event<> OnAnySkillSlotChanged;
    Engine::Event<> OnAnyUnitSlotChanged;
    // (previous, current), raised only when the value changed.
    Engine::Event<float, float> OnCombatPowerChanged;

protected:
    LoadoutDTO CreateDefault() override;

private:
    void LoadConfigs();
    void EquipStartingItem();
    void TakeSavedItems();
    void RestoreWeaponAfterReset();
    void ReportMissingSlotIds() const;
    void RecomputeCombatPower();
    float GetCombatPower(const StatModifier& m);
    float SkillValue();
    float UnitValue();
    static void AddItemStats(StatModifier& m, const RuntimeEquipmentData& item);

    void SetUpRedDots();
    void EvaluateSkillRedDots();
    void EvaluateUnitRedDots();

    // Equipment slot to the instance id it holds.
    std::map<Enums::EEquipmentSlotType, int> _slots;
    std::shared_ptr<const HeroConfig> _stats;
    std::shared_ptr<const CombatPowerConfig> _weights;
    // Over the hero config's modifier; holds the equipped items' stats.
    std::shared_ptr<StatModifier> _modifier;
    std::unique_ptr<RuntimeHeroData> _hero;
    float _combatPower = 0.0f;
    // Set by CreateDefault: this launch is the player's first (no loadout was saved).
    bool _firstStart = false;
};

} // namespace Brimhold
