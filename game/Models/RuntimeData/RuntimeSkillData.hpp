#pragma once
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Brimhold {

class SkillData;
class SkillUpgradeData;

// An owned skill at a level: its rows and its attack, whose numbers follow the hero's stats live.
class RuntimeSkillData {
public:
    // Over the loadout's hero, whose modifier is taken once. Throws when the skill row or the row
    // of that level is missing.
    RuntimeSkillData(int skillId, int level);
    // heroModifier: the hero's stat modifier (the loadout's hero), taken once. Throws when the
    // skill row or the row of that level is missing.
    RuntimeSkillData(int skillId, int level, std::shared_ptr<const StatModifier> heroModifier);

    int Id() const { return _id; }
    int Level() const { return _level; }
    const SkillData& Data() const { return *_data; }
    const SkillUpgradeData& UpgradeData() const { return *_upgradeData; }
    // Resource path of the icon (the row's SpriteImage).
    const std::string& SpritePath() const;
    // The icon through the resource cache; null when the asset is missing (looked up again next time).
    std::shared_ptr<Engine::Sprite> Sprite() const;
    const std::shared_ptr<RuntimeEntitySkillData>& Skill() const { return _skill; }
    // Damage = AttackDamage x SkillDamage x DamageMultiplier; Interval = (1 - SkillCooldown) x
    // the level's Interval; Range = AttackRange, all on the hero.
    const RuntimeEntitySkillData::RuntimeStatData& Stat() const { return _stat; }

private:
    int _id;
    int _level;
    const SkillData* _data;
    const SkillUpgradeData* _upgradeData;
    RuntimeEntitySkillData::RuntimeStatData _stat;
    std::shared_ptr<RuntimeEntitySkillData> _skill;
};

} // namespace Brimhold
