/*
 * Builds one attack record from a table row and refuses a zero Arg2 where the attack divides by
 * it.
 */
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

// Both ends of the range count: 310 and 320 are in, 309 and 321 are out. A new attack that divides
// by Arg2 must be added here, or its zero goes unnoticed at load.
bool EntitySkillData::DividesByArg2(int attackId) {
    return attackId == 201 || (attackId >= 310 && attackId <= 320);
}

EntitySkillData EntitySkillData::Read(RowReader& row) {
    EntitySkillData data;
    data._id = row.Int("Id");
    data._level = row.Int("Level");
    data._canCritical = row.Bool("CanCritical");
    data._isBasic = row.Bool("IsBasic");
    data._targetType = row.Enum<Enums::ETargetingType>("TargetType");
    data._hitType = row.Enum<Enums::EHitType>("HitType");
    data._projectileId = row.Int("ProjectileId");
    data._subProjectileId = row.Int("SubProjectileId");
    data._arg1 = row.Int("Arg1");
    data._arg2 = row.Float("Arg2");
    data._arg3 = row.Float("Arg3");
    data._arg4 = row.Float("Arg4");
    data._arg5 = row.Int("Arg5");
    data._onHitEffect = row.EnumList<Enums::EEffect>("OnHitEffect");
    if (DividesByArg2(data._id) && data._arg2 == 0.0f)
        row.Fail("Arg2", "must not be 0: this attack divides its damage by it");
    return data;
}

} // namespace Brimhold
