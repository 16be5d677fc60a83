/*
 * Makes attack records, pairing an id and its table row with the attacker's stat providers.
 */
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EntitySkillTable.hpp"

namespace Brimhold {

RuntimeEntitySkillData::RuntimeEntitySkillData(int id, const EntitySkillData* data, RuntimeStatData stat)
    : _id(id), _data(data), _stat(std::move(stat)) {}

// A missing table or row does not throw; the record is still made with null Data, so readers must
// check it. Nothing is cached, so two calls with one id never share cycle state.
std::shared_ptr<RuntimeEntitySkillData> RuntimeEntitySkillData::Create(int id, RuntimeStatData stat) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EntitySkillTable>();
    const EntitySkillData* row = table ? table->GetData(id) : nullptr;
    return std::make_shared<RuntimeEntitySkillData>(id, row, std::move(stat));
}

} // namespace Brimhold
