/*
 * Keeps the player's items in the saved list and hands out their instance ids. Beside the list sit
 * two lookups, one from id to list position and one from id to a runtime view that Get builds when
 * it is missing. Init must run before an Add, because it fills the position lookup and lifts the
 * id counter above the ids found in the inventory and forge records. Add and Remove change the
 * list and mark the record dirty.
 */
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "Models/PersistantData/ForgeDTO.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EModifierType;
using Enums::EStatType;

void EquipmentSystem::Init() {
    _wasReset = _save && _save->LoadOutcomeOf(_saveKey) == SaveLoadSystem::LoadOutcome::Reset;
    Reindex();
    RepairNextInstanceId();
    // The forge's record is read here, not by the forge, so that no item is added before its
    // slots are known (the loadout reserves its own ids in its Init, before it adds anything).
    if (_save) {
        if (std::optional<ForgeDTO> forge = _save->PeekData<ForgeDTO>()) ReserveInstanceIds(forge->Slots);
    }
}

// Starting from 0 means an empty list, or one of negative ids, asks only for a counter of at least
// 1.
void EquipmentSystem::ReserveInstanceIds(const std::vector<std::int32_t>& heldIds) {
    std::int32_t highest = 0;
    for (const std::int32_t id : heldIds) highest = std::max(highest, id);
    RaiseNextInstanceId(highest, "held by another record");
}

int EquipmentSystem::Add(int equipmentId, int level, const std::vector<StatEntry>& stats) {
    // Checked before anything changes, so a refusal leaves the list, the lookups and the counter
    // as they were.
    if (!HasFreeInstanceIds())
        throw std::overflow_error(
            "[EquipmentSystem] every instance id has been handed out; no item can be added");
    EquipmentContainer container;
    container.InstanceId = _data->NextInstanceId++;
    container.Id = equipmentId;
    container.Level = level;
    container.Stats.reserve(stats.size());
    for (const StatEntry& stat : stats) container.Stats.emplace_back(Finite(stat, equipmentId));

    const int instanceId = container.InstanceId;
    _data->Items.push_back(std::move(container));
    // The new item sits at the end, so the positions already stored for other items stay correct
    // without a Reindex.
    _packs[instanceId] = _data->Items.size() - 1;
    // Built now, as the forge and the compare screen ask for it next.
    Get(instanceId);
    MarkDirty(SavePriority::Deferred);
    return instanceId;
}

std::shared_ptr<const RuntimeEquipmentData> EquipmentSystem::Get(int instanceId) {
    if (instanceId == 0) {
        Engine::Log::Info(ZeroIdMessage);
        return nullptr;
    }
    if (auto it = _runtime.find(instanceId); it != _runtime.end()) return it->second;
    const EquipmentContainer* container = Find(instanceId);
    if (!container) {
        Engine::Log::Info(UnpackedMessage);
        return nullptr;
    }
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentTable>();
    const EquipmentData* row = table ? table->GetData(container->Id) : nullptr;
    if (!row) {
        // A save from a build with other content: the item cannot be shown or worn.
        Engine::Log::Warning("[EquipmentSystem] item " + std::to_string(instanceId) + " names equipment id " +
                             std::to_string(container->Id) + ", which has no EquipmentTable row");
        return nullptr;
    }
    std::shared_ptr<const RuntimeEquipmentData> view(new RuntimeEquipmentData(*container, *row));
    _runtime.emplace(instanceId, view);
    return view;
}

void EquipmentSystem::Remove(int instanceId) {
    if (!Contains(instanceId)) return;
    auto& items = _data->Items;
    // Walks the whole list instead of using the indexed position: when an id is stored twice the
    // index knows only the later copy, and the earlier one would come back at the Reindex below.
    items.erase(
        std::remove_if(items.begin(), items.end(),
                       [instanceId](const EquipmentContainer& c) { return c.InstanceId == instanceId; }),
        items.end());
    // Get asks this cache before the list, so a leftover view would make a removed item look
    // owned.
    _runtime.erase(instanceId);
    // Erasing shifts later items down: with items at 0, 1 and 2, removing the one at 1 moves the
    // last from 2 to 1, and its old position would point past the end.
    Reindex();
    MarkDirty(SavePriority::Deferred);
}

std::shared_ptr<const RuntimeEquipmentData> EquipmentSystem::GetBaseWeapon() {
    const int id =
        Add(BaseWeaponId, 0,
            {StatEntry(EStatType::AttackDamage, BaseWeaponAttackDamage, EModifierType::Add, false)});
    return Get(id);
}

int EquipmentSystem::AddStartingItem() {
    const int id =
        Add(BaseWeaponId, StartingItemLevel,
            {StatEntry(EStatType::AttackDamage, BaseWeaponAttackDamage, EModifierType::Add, false)});
    _startingItemInstanceId = id;
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // Logged by the save system, which keeps the record dirty for the next flush. The item
        // exists in memory either way, and the loadout must still equip it.
    }
    return id;
}

// The subtraction is done in 64 bits. With the counter at InstanceIdEnd - 2, a count of 2 passes
// and 3 fails; InstanceIdEnd itself is not handed out.
bool EquipmentSystem::HasFreeInstanceIds(std::int64_t count) const {
    return count <= static_cast<std::int64_t>(InstanceIdEnd) - _data->NextInstanceId;
}

const EquipmentContainer* EquipmentSystem::Find(int instanceId) const {
    auto it = _packs.find(instanceId);
    // The pointer goes into the vector, so an Add or Remove can invalidate it; use it before
    // either runs.
    return it == _packs.end() ? nullptr : &_data->Items[it->second];
}

void EquipmentSystem::Reindex() {
    _packs.clear();
    _packs.reserve(_data->Items.size());
    for (std::size_t i = 0; i < _data->Items.size(); ++i) _packs[_data->Items[i].InstanceId] = i;
}

void EquipmentSystem::RepairNextInstanceId() {
    std::int32_t highest = 0;
    for (const auto& item : _data->Items) highest = std::max(highest, item.InstanceId);
    RaiseNextInstanceId(highest, "stored");
}

void EquipmentSystem::RaiseNextInstanceId(std::int32_t highest, const char* why) {
    // The lowest counter above highest: 41 gives 42 and 0 gives 1. The largest int32 is kept as it
    // is, since adding 1 would overflow.
    const std::int32_t floor = highest == InstanceIdEnd ? InstanceIdEnd : std::max(1, highest + 1);
    if (_data->NextInstanceId >= floor) return;
    Engine::Log::Warning("[EquipmentSystem] NextInstanceId " + std::to_string(_data->NextInstanceId) +
                         " is not above the ids " + why + "; continuing from " + std::to_string(floor));
    _data->NextInstanceId = floor;
}

StatEntry EquipmentSystem::Finite(const StatEntry& stat, int equipmentId) {
    if (std::isfinite(stat.Value)) return stat;
    Engine::Log::Warning("[EquipmentSystem] a non-finite roll of stat " +
                         std::to_string(static_cast<int>(stat.StatType)) + " on equipment id " +
                         std::to_string(equipmentId) + " is stored as 0");
    StatEntry fixed = stat;
    fixed.Value = 0.0f;
    return fixed;
}

} // namespace Brimhold
