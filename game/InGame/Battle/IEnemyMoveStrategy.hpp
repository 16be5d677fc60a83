#pragma once
#include "core/Vec2.hpp"

namespace Brimhold {

class EnemyEntity;

// How the enemies of a battle loop walk.
class IEnemyMoveStrategy {
public:
    virtual ~IEnemyMoveStrategy() = default;
    virtual Engine::Vec2 ComputeNextPos(EnemyEntity& e, Engine::Vec2 current, Engine::Vec2 hero,
                                        float dt) = 0;
};

} // namespace Brimhold
