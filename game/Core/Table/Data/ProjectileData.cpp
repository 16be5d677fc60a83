/*
 * Reads a projectile's speed and asset names as they stand; BattleContentRules::CheckAttacks is
 * what requires a speed above 0 and a non-empty prefab.
 */
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ProjectileData ProjectileData::Read(RowReader& row) {
    ProjectileData data;
    data._id = row.Int("Id");
    data._moveSpeed = row.Float("MoveSpeed");
    data._spriteImage = row.Text("SpriteImage");
    data._projectilePrefab = row.Text("ProjectilePrefab");
    data._hitEffect = row.Text("HitEffect");
    data._sfx = row.Text("Sfx");
    return data;
}

} // namespace Brimhold
