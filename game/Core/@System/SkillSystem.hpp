#pragma once
#include "Core/@System/CollectionSystem.hpp"
#include "Models/PersistantData/SkillInventoryDTO.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <memory>
#include <vector>

namespace Brimhold {

class RuntimeSkillData;
class SkillBase;
class SkillData;
class SkillTable;
class SkillUpgradeData;
class SkillUpgradeTable;

struct SkillCollectionTraits {
    using Record = SkillInventoryDTO;
    using Container = SkillContainer;
    using Row = SkillData;
    using RowTable = SkillTable;
    using UpgradeRow = SkillUpgradeData;
    using UpgradeTable = SkillUpgradeTable;
    using Runtime = RuntimeSkillData;
    static constexpr const char* Tag = "SkillSystem";
    static constexpr const char* Noun = "skill";
    static constexpr const char* RowTableName = "SkillTable";
    static constexpr const char* UpgradeTableName = "SkillUpgradeTable";
    static constexpr const char* RedDotRoot = "Root/Loadout/Skill";
};

extern template class CollectionSystem<SkillCollectionTraits>;

// The player's skill collection, saved as SkillInventoryDTO.
class SkillSystem : public CollectionSystem<SkillCollectionTraits> {
public:
    const std::vector<SkillContainer>& Skills() const { return Items(); }

    // A new attack record for an entity-skill id with these live providers (never shared).
    static std::shared_ptr<RuntimeEntitySkillData> Get(int id, RuntimeEntitySkillData::RuntimeStatData stat) {
        return RuntimeEntitySkillData::Create(id, std::move(stat));
    }
    // The skill factory: a new behaviour object bound to the record, chosen by its id.
    static std::shared_ptr<SkillBase> GetSkillInstance(RuntimeEntitySkillData& skill);
};

} // namespace Brimhold
