/*
 * Builds one enemy kind from a table row, then checks the stats that have a lower limit.
 */
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

EnemyData EnemyData::Read(RowReader& row) {
    EnemyData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    data._type = row.Enum<Enums::EEnemyType>("Type");
    data._health = row.Int("Health");
    data._attackDamage = row.Int("AttackDamage");
    data._attackRange = row.Float("AttackRange");
    data._attackSpeed = row.Float("AttackSpeed");
    // The text must match the table's column, spelling included, so the two can only be changed
    // together.
    data._knockbackRegistance = row.Float("KnockbackRegistance");
    data._moveSpeed = row.Float("MoveSpeed");
    data._moveType = row.Enum<Enums::EMoveType>("MoveType");
    data._skillId = row.Int("SkillId");
    data._immuneEffects = row.Int("ImmuneEffects");
    data._profileImage = row.Text("ProfileImage");
    data._enemyPrefab = row.Text("EnemyPrefab");
    // Health and attack speed must be above zero, but damage, range and move speed may be exactly
    // zero, so an enemy that stands still or deals no damage still loads.
    if (data._health <= 0) row.Fail("Health", "must be above 0");
    if (data._attackDamage < 0) row.Fail("AttackDamage", "must be 0 or more");
    if (data._attackRange < 0) row.Fail("AttackRange", "must be 0 or more");
    if (data._attackSpeed <= 0) row.Fail("AttackSpeed", "must be above 0: it is a divisor");
    if (data._moveSpeed < 0) row.Fail("MoveSpeed", "must be 0 or more");
    return data;
}

} // namespace Brimhold
