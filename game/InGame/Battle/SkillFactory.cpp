/*
 * Turns the id of an entity skill record into the object that carries out that skill. Create tries
 * single ids first, then ranges of ids, and falls back to a plain projectile attack, so the caller
 * gets an object for any id. The record itself is handed on to the new skill's constructor.
 */
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/EnemySkill/Skill_ThrowProjectileBase.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_BlenderFoam.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Cucumber.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_DirtyPot.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_DropDuck.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_DropRefrigerator.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Durian.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_FishcakeTop.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_MincingBlade.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Missle.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_SauceLaser.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ShotPepper.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowChestnuts.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowPotato.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowSeed.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowWeapon.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_TomatoRain.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Toothpick.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Watermelon.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_ChainBolt.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_Drone.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_PierceLaser.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_RefractLaser.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_Snow.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_Typhoon.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

namespace {
// T must derive from SkillBase and be constructible from the record; the shared pointer remembers
// the real type, so the object is destroyed as a T even through the base pointer.
template <class T>
std::shared_ptr<SkillBase> Make(RuntimeEntitySkillData& skill) {
    return std::make_shared<T>(skill);
}
// Both ends count: In(304, 300, 304) is true, In(305, 300, 304) is false.
bool In(int id, int first, int last) { return id >= first && id <= last; }
} // namespace

std::shared_ptr<SkillBase> SkillFactory::Create(RuntimeEntitySkillData& skill) {
    const int id = skill.Id();
    // Each id here has its own class. An id not listed only leaves the switch, so the ranges below
    // still get their turn.
    switch (id) {
    case 100: return Make<Skill_ThrowWeapon>(skill);
    case 200: return Make<Skill_DropDuck>(skill);
    case 201: return Make<Skill_TomatoRain>(skill);
    case 202: return Make<Skill_ThrowChestnuts>(skill);
    case 203: return Make<Skill_Durian>(skill);
    case 204: return Make<Skill_SauceLaser>(skill);
    case 205: return Make<Skill_Toothpick>(skill);
    case 206: return Make<Skill_ThrowPotato>(skill);
    case 207: return Make<Skill_Cucumber>(skill);
    case 208: return Make<Skill_Watermelon>(skill);
    case 209: return Make<Skill_ShotPepper>(skill);
    case 210: return Make<Skill_DropRefrigerator>(skill);
    case 211: return Make<Skill_DirtyPot>(skill);
    case 212: return Make<Skill_MincingBlade>(skill);
    case 213: return Make<Skill_FishcakeTop>(skill);
    case 214: return Make<Skill_BlenderFoam>(skill);
    default: break;
    }
    // In these ranges several ids share one class: 317 lies in 315 to 320 and gives Skill_Snow.
    // The ranges do not overlap, so their order does not matter; a new one has to keep that.
    if (In(id, 300, 304)) return Make<Skill_Missle>(skill);
    if (In(id, 305, 309)) return Make<Skill_ThrowSeed>(skill);
    if (In(id, 310, 314)) return Make<Skill_PierceLaser>(skill);
    if (In(id, 315, 320)) return Make<Skill_Snow>(skill);
    if (In(id, 321, 326)) return Make<Skill_ChainBolt>(skill);
    if (In(id, 327, 332)) return Make<Skill_Drone>(skill);
    if (In(id, 333, 338)) return Make<Skill_Typhoon>(skill);
    if (In(id, 339, 344)) return Make<Skill_RefractLaser>(skill);
    // Reached by ids in no case or range, such as 215 or 345.
    return Make<Skill_ThrowProjectileBase>(skill);
}

} // namespace Brimhold
