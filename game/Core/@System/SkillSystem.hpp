#pragma once
#include "Common/Enums/ERarityType.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/SkillInventoryDTO.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "core/Event.hpp"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brimhold {

class RuntimeSkillData;
class SkillBase;
class SkillData;
class SkillUpgradeData;

// The player's skill collection: owned ids, their levels and seen flags, the runtime data of an
// id at a level, and the badges of the collection screen. Nothing here spends or credits: the
// screens pay the shards first and then call LevelUp.
class SkillSystem : public PersistentSystem<SkillInventoryDTO> {
public:
    static constexpr const char* UpgradePath = "Root/Loadout/Skill/Upgrade";

    void Init() override;

    const std::vector<SkillContainer>& Skills() const { return _data->Items; }
    Enums::ERarityType Higher() const { return _data->Higher; }

    // Adds an id not yet owned at level 0, unseen; false (and nothing changes) when it is owned
    // already or has no SkillTable row.
    bool Add(int id);
    // Raises an owned skill one level. Refused, with a warning, when the new level has no upgrade
    // row: the row of every owned level must exist. Returns whether the level rose.
    bool LevelUp(int id);
    // Marks an owned, unseen skill as seen.
    void MarkSeen(int id);

    // -1: false and nothing. Owned: true and the data at its level. Not owned: false and the data
    // at level 0 (a screen can show an unowned card). Nothing when the rows are missing.
    bool TryGet(int id, std::shared_ptr<const RuntimeSkillData>& data);
    // Owned, priced by the current level's row, the next level has a row, and the shards held
    // reach the price.
    bool CanLevelUp(int id) const;
    // Some owned skill, in collection order, passes CanLevelUp.
    bool HasAnyUpgradable() const;

    // A new attack record for an entity-skill id with these live providers (never shared).
    static std::shared_ptr<RuntimeEntitySkillData> Get(int id, RuntimeEntitySkillData::RuntimeStatData stat);
    // The skill factory: a new behaviour object bound to the record, chosen by its id.
    static std::shared_ptr<SkillBase> GetSkillInstance(RuntimeEntitySkillData& skill);

    static std::string InventoryRedDotPath(int id);
    static std::string UpgradeRedDotPath() { return UpgradePath; }

    // Raised by Add, LevelUp and MarkSeen.
    Engine::Event<> OnInventoryChanged;

protected:
    SkillInventoryDTO CreateDefault() override;

private:
    SkillContainer* Find(int id);
    const SkillContainer* Find(int id) const;
    // The cached runtime data of id at level, built on first use; null when its rows are missing.
    std::shared_ptr<const RuntimeSkillData> Get(int id, int level);
    static const SkillData* Row(int id);
    static const SkillUpgradeData* UpgradeRow(int id, std::int64_t level);

    void SetUpRedDots();
    void EvaluateRedDots();

    // Skill id to the index of its container in the record (later duplicates win).
    std::unordered_map<int, std::size_t> _packs;
    // id x 100 + level to its runtime data; never pruned, so an old level keeps its entry.
    std::unordered_map<std::int64_t, std::shared_ptr<const RuntimeSkillData>> _skills;
};

} // namespace Brimhold
