#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Models/RuntimeData/StatEntry.hpp"
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Brimhold {

class EquipmentSystem;
struct EquipmentContainer;

// The read-only view of one owned item that the rest of the game uses. Made only by the
// inventory; items never change, so a view stays true for as long as the item is owned.
class RuntimeEquipmentData {
public:
    int InstanceId() const { return _instanceId; }
    int Id() const { return _id; }
    int Level() const { return _level; }
    // The EquipmentTable row of Id (slot, rarity, price, name, sprite path).
    const EquipmentData& Data() const { return *_data; }
    Enums::EEquipmentSlotType SlotType() const;
    Enums::ERarityType Rarity() const;
    // Main stats first, then sub stats; raw rolls, before the rarity factor.
    const std::vector<StatEntry>& Stats() const { return _stats; }

    // The item's icon and the hero's outfit for it (the row's sprite path + "_outfit"), through
    // the resource cache on each call; null when the asset is missing (looked up again next time).
    std::shared_ptr<Engine::Sprite> Sprite() const;
    std::shared_ptr<Engine::Sprite> Outfit() const;
    static std::string OutfitPath(const std::string& spritePath) { return spritePath + "_outfit"; }

private:
    friend class EquipmentSystem;
    // data must outlive the view: rows live as long as the table set, i.e. the process.
    RuntimeEquipmentData(const EquipmentContainer& container, const EquipmentData& data);

    int _instanceId;
    int _id;
    int _level;
    const EquipmentData* _data;
    // A copy of the container's list: items are immutable, so a copy cannot drift, and the view
    // stays valid when the record's item list grows or shrinks.
    std::vector<StatEntry> _stats;
};

} // namespace Brimhold
