#pragma once
#include "Common/Enums/EEffect.hpp"
#include "Common/Enums/EHitType.hpp"
#include "Common/Enums/ETargetingType.hpp"
#include <string>
#include <vector>

namespace Brimhold {

class RowReader;

// The attack record of an attacker: targeting, projectile rows, behaviour arguments and effects. Keyed by
// the attack id, which also picks the attack's behaviour.
class EntitySkillData {
public:
    int Id() const { return _id; }
    int Level() const { return _level; }
    bool CanCritical() const { return _canCritical; }
    bool IsBasic() const { return _isBasic; }
    Enums::ETargetingType TargetType() const { return _targetType; }
    Enums::EHitType HitType() const { return _hitType; }
    int ProjectileId() const { return _projectileId; }
    int SubProjectileId() const { return _subProjectileId; }
    int Arg1() const { return _arg1; }
    float Arg2() const { return _arg2; }
    float Arg3() const { return _arg3; }
    float Arg4() const { return _arg4; }
    int Arg5() const { return _arg5; }
    const std::vector<Enums::EEffect>& OnHitEffect() const { return _onHitEffect; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EntitySkillData Read(RowReader& row);

private:
    // The attacks whose behaviour divides its damage by Arg2 (rain, snow and pierce-laser zones).
    static bool DividesByArg2(int attackId);

    int _id = 0;
    int _level = 0;
    bool _canCritical = false;
    bool _isBasic = false;
    Enums::ETargetingType _targetType{};
    Enums::EHitType _hitType{};
    int _projectileId = 0;
    int _subProjectileId = 0;
    int _arg1 = 0;
    float _arg2 = 0.0f;
    float _arg3 = 0.0f;
    float _arg4 = 0.0f;
    int _arg5 = 0;
    std::vector<Enums::EEffect> _onHitEffect;
};

} // namespace Brimhold
