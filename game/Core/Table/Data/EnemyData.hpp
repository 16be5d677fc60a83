#pragma once
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Enums/EMoveType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One enemy kind: base stats, its attack and its rig. Keyed by the enemy id.
class EnemyData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    Enums::EEnemyType Type() const { return _type; }
    int Health() const { return _health; }
    int AttackDamage() const { return _attackDamage; }
    float AttackRange() const { return _attackRange; }
    float AttackSpeed() const { return _attackSpeed; }
    float KnockbackRegistance() const { return _knockbackRegistance; }
    float MoveSpeed() const { return _moveSpeed; }
    Enums::EMoveType MoveType() const { return _moveType; }
    int SkillId() const { return _skillId; }
    int ImmuneEffects() const { return _immuneEffects; }
    const std::string& ProfileImage() const { return _profileImage; }
    const std::string& EnemyPrefab() const { return _enemyPrefab; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EnemyData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    std::string _desc;
    Enums::EEnemyType _type{};
    int _health = 0;
    int _attackDamage = 0;
    float _attackRange = 0.0f;
    float _attackSpeed = 0.0f;
    float _knockbackRegistance = 0.0f;
    float _moveSpeed = 0.0f;
    Enums::EMoveType _moveType{};
    int _skillId = 0;
    int _immuneEffects = 0;
    std::string _profileImage;
    std::string _enemyPrefab;
};

} // namespace Brimhold
