#pragma once
#include "InGame/Battle/IEnemyMoveStrategy.hpp"

namespace Brimhold {

// Straight at the hero at the enemy's move speed; it never stops by itself.
class StraightMoveStrategy : public IEnemyMoveStrategy {
public:
    Engine::Vec2 ComputeNextPos(EnemyEntity& e, Engine::Vec2 current, Engine::Vec2 hero, float dt) override;
};

} // namespace Brimhold
