#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// The look and speed of a projectile, zone or beam. Keyed by the projectile id.
class ProjectileData {
public:
    int Id() const { return _id; }
    float MoveSpeed() const { return _moveSpeed; }
    const std::string& SpriteImage() const { return _spriteImage; }
    const std::string& ProjectilePrefab() const { return _projectilePrefab; }
    const std::string& HitEffect() const { return _hitEffect; }
    const std::string& Sfx() const { return _sfx; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ProjectileData Read(RowReader& row);

private:
    int _id = 0;
    float _moveSpeed = 0.0f;
    std::string _spriteImage;
    std::string _projectilePrefab;
    std::string _hitEffect;
    std::string _sfx;
};

} // namespace Brimhold
