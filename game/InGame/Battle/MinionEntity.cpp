/*
 * Builds a summoned unit from the unit system's data; if the lookup fails, the constructor returns
 * early, leaving no data, no skills and the given position unstored, and Modifier then throws.
 */
#include "InGame/Battle/MinionEntity.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include <stdexcept>

namespace Brimhold {

MinionEntity::MinionEntity(int id, Engine::Vec2 position) {
    std::shared_ptr<const RuntimeUnitData> data;
    if (!SystemRegistry::Get<UnitSystem>().TryGet(id, data) || !data) return;
    _data = std::move(data);
    _initialPosition = position;
    _skills.push_back(_data->Skill());
}

StatModifier& MinionEntity::Modifier() const {
    if (!_data) throw std::logic_error("[BattleController] a unit without data has no stats");
    return *_data->Modifier();
}

} // namespace Brimhold
