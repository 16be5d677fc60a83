#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/EnemySkill/Skill_ThrowProjectileBase.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Cucumber.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Missle.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ShotPepper.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowChestnuts.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowPotato.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowSeed.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowWeapon.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Toothpick.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_ChainBolt.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_Drone.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_Typhoon.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

namespace {
template <class T>
std::shared_ptr<SkillBase> Make(RuntimeEntitySkillData& skill) {
    return std::make_shared<T>(skill);
}
bool In(int id, int first, int last) { return id >= first && id <= last; }
} // namespace

std::shared_ptr<SkillBase> SkillFactory::Create(RuntimeEntitySkillData& skill) {
    const int id = skill.Id();
    switch (id) {
    case 100: return Make<Skill_ThrowWeapon>(skill);
    case 202: return Make<Skill_ThrowChestnuts>(skill);
    case 205: return Make<Skill_Toothpick>(skill);
    case 206: return Make<Skill_ThrowPotato>(skill);
    case 207: return Make<Skill_Cucumber>(skill);
    case 209: return Make<Skill_ShotPepper>(skill);
    default: break;
    }
    if (In(id, 300, 304)) return Make<Skill_Missle>(skill);
    if (In(id, 305, 309)) return Make<Skill_ThrowSeed>(skill);
    if (In(id, 321, 326)) return Make<Skill_ChainBolt>(skill);
    if (In(id, 327, 332)) return Make<Skill_Drone>(skill);
    if (In(id, 333, 338)) return Make<Skill_Typhoon>(skill);
    // Drops, zones and beams (200, 201, 203, 204, 208, 210-214, 310-320, 339-344) arrive with
    // their own behaviours; until then they throw the default projectile.
    return Make<Skill_ThrowProjectileBase>(skill);
}

} // namespace Brimhold
