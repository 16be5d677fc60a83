#pragma once
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Brimhold {

class UnitData;
class UnitUpgradeData;

// An owned unit at a level: its own stat modifier (damage from the hero, speed and range from
// the level's row, critical values from the hero) and its attack.
class RuntimeUnitData {
public:
    // Over the loadout's hero, whose modifier is taken once. Throws when the unit row or the row
    // of that level is missing.
    RuntimeUnitData(int unitId, int level);
    // heroModifier: the hero's stat modifier (the loadout's hero), taken once. Throws when the
    // unit row or the row of that level is missing.
    RuntimeUnitData(int unitId, int level, std::shared_ptr<const StatModifier> heroModifier);

    int Id() const { return _id; }
    int Level() const { return _level; }
    const UnitData& Data() const { return *_data; }
    const UnitUpgradeData& UpgradeData() const { return *_upgradeData; }
    // Resource path of the icon (the row's SpriteImage).
    const std::string& SpritePath() const;
    // The icon through the resource cache; null when the asset is missing (looked up again next time).
    std::shared_ptr<Engine::Sprite> Sprite() const;
    const std::shared_ptr<StatModifier>& Modifier() const { return _modifier; }
    const std::shared_ptr<RuntimeEntitySkillData>& Skill() const { return _skill; }
    // Damage = AttackDamage; Interval = 1 / AttackSpeed; Range = AttackRange, on Modifier.
    const RuntimeEntitySkillData::RuntimeStatData& Stat() const { return _stat; }

private:
    int _id;
    int _level;
    const UnitData* _data;
    const UnitUpgradeData* _upgradeData;
    std::shared_ptr<StatModifier> _modifier;
    RuntimeEntitySkillData::RuntimeStatData _stat;
    std::shared_ptr<RuntimeEntitySkillData> _skill;
};

} // namespace Brimhold
