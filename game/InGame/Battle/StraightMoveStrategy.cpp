/*
 * Moves an enemy toward the hero's current position by its speed times dt.
 */
#include "InGame/Battle/StraightMoveStrategy.hpp"
#include "InGame/Battle/EnemyEntity.hpp"

namespace Brimhold {

Engine::Vec2 StraightMoveStrategy::ComputeNextPos(EnemyEntity& e, Engine::Vec2 current, Engine::Vec2 hero,
                                                  float dt) {
    const Engine::Vec2 d = hero - current;
    const float length = d.Length();
    // Too close to the hero to give a direction, the enemy stays put instead of dividing by nearly
    // zero.
    const Engine::Vec2 direction = length > 1e-5f ? d / length : Engine::Vec2{};
    return current + direction * (e.MoveSpeed() * dt);
}

} // namespace Brimhold
