#pragma once
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/InventoryDTO.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "Models/RuntimeData/StatEntry.hpp"
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Brimhold {

// Every equipment item the player owns: the forged items waiting in the forge slots and the
// equipped ones. Items are known by an instance id handed out once; they are added and removed,
// never changed. Changes are saved with the next flush (deferred), except the starting item.
class EquipmentSystem : public PersistentSystem<InventoryDTO> {
public:
    // The starting weapon a new player wears (and the base weapon): the base weapon row.
    static constexpr int BaseWeaponId = 0;
    static constexpr int StartingItemLevel = 1;
    static constexpr float BaseWeaponAttackDamage = 10.0f;
    // NextInstanceId at this value means every id has been handed out: Add refuses rather than
    // wrap around to an id that was used before.
    static constexpr std::int32_t InstanceIdEnd = std::numeric_limits<std::int32_t>::max();

    // Indexes the record's items (an instance id listed twice: the later item wins) and repairs a
    // NextInstanceId that is not above every stored id, so no id is handed out twice.
    void Init() override;

    // Stores a new item and returns its instance id; the record is marked dirty (deferred).
    // A non-finite stat value is stored as 0 (with a warning): the save file only takes finite
    // numbers. Throws std::overflow_error when no instance id is left (see HasFreeInstanceIds).
    int Add(int equipmentId, int level, const std::vector<StatEntry>& stats);
    // The view of an owned item; nothing (with an info line) for id 0, an unknown id, or an item
    // whose equipment id has no EquipmentTable row (then with a warning).
    std::shared_ptr<const RuntimeEquipmentData> Get(int instanceId);
    // Whether the inventory holds the instance id (no log line).
    bool Contains(int instanceId) const { return _packs.count(instanceId) != 0; }
    // Removes every item with the id and marks the record dirty; an unknown id changes nothing.
    // No event: the sale and the loadout say what happened.
    void Remove(int instanceId);
    // Adds another base weapon (id 0, level 0, AttackDamage +10) and returns its view.
    std::shared_ptr<const RuntimeEquipmentData> GetBaseWeapon();

    // A new player's starting weapon (id 0, level 1, AttackDamage +10), added and written at once
    // (InventoryDTO before the loadout writes LoadoutDTO): the loadout calls it from its Init on a
    // first start, equips the returned id and writes its own record at once. A crash between the
    // two writes can at worst give the item twice, never lose it. A failed write is logged by the
    // save system and retried by the next flush.
    int AddStartingItem();
    // The id AddStartingItem handed out in this process; 0 when it was not called.
    int StartingItemInstanceId() const { return _startingItemInstanceId; }

    // Keeps every id handed out from now on above the given ids, which other records hold (the
    // loadout, the forge slots): after the inventory fell back to its default or an older backup,
    // a new item must never take an id those still name.
    void ReserveInstanceIds(const std::vector<std::int32_t>& heldIds);
    // True when this start's record replaced a damaged file that could not be recovered.
    bool WasReset() const { return _wasReset; }

    // False once NextInstanceId has reached InstanceIdEnd; the forge then refuses to forge.
    bool HasFreeInstanceIds(std::int64_t count = 1) const;
    std::int32_t NextInstanceId() const { return _data->NextInstanceId; }
    // Every owned item in the order of creation (the record's list).
    const std::vector<EquipmentContainer>& Items() const { return _data->Items; }
    std::size_t Count() const { return _data->Items.size(); }

    // The two info lines of Get, as the log shows them.
    static constexpr const char* ZeroIdMessage = "말이 되냐 아이디가 어케 0임";
    static constexpr const char* UnpackedMessage = "말이 되냐 왜 얘만 패킹이 안 됨";

private:
    const EquipmentContainer* Find(int instanceId) const;
    void Reindex();
    void RepairNextInstanceId();
    void RaiseNextInstanceId(std::int32_t highest, const char* why);
    static StatEntry Finite(const StatEntry& stat, int equipmentId);

    // Instance id to the index of its container in the record (rebuilt on Remove).
    std::unordered_map<int, std::size_t> _packs;
    std::unordered_map<int, std::shared_ptr<const RuntimeEquipmentData>> _runtime;
    int _startingItemInstanceId = 0;
    bool _wasReset = false;
};

} // namespace Brimhold
