/*
 * Builds the view of an owned item from its saved container and its table row, and loads its
 * sprites on request.
 */
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Models/PersistantData/EquipmentContainer.hpp"
#include "render/Sprite.hpp"

namespace Brimhold {

// Nothing checks that container.Id is the key of data, so the caller must pass a matching pair.
// Only the address of data is kept.
RuntimeEquipmentData::RuntimeEquipmentData(const EquipmentContainer& container, const EquipmentData& data)
    : _instanceId(container.InstanceId), _id(container.Id), _level(container.Level), _data(&data),
      _stats(container.Stats.begin(), container.Stats.end()) {}

Enums::EEquipmentSlotType RuntimeEquipmentData::SlotType() const { return _data->SlotType(); }

Enums::ERarityType RuntimeEquipmentData::Rarity() const { return _data->Rarity(); }

std::shared_ptr<Engine::Sprite> RuntimeEquipmentData::Sprite() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(_data->Sprite());
}

std::shared_ptr<Engine::Sprite> RuntimeEquipmentData::Outfit() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(OutfitPath(_data->Sprite()));
}

} // namespace Brimhold
