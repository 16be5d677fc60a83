/*
 * Steers enemies along a shared list of corners, remembering per enemy which corner comes next; an
 * entry is made on the first call and dropped at the last corner.
 */
#include "InGame/Battle/RhombusPathMoveStrategy.hpp"
#include "InGame/Battle/EnemyEntity.hpp"

namespace Brimhold {

RhombusPathMoveStrategy::RhombusPathMoveStrategy(std::vector<Engine::Vec2> corners, ReachedEnd onReachedEnd)
    : _corners(std::move(corners)), _onReachedEnd(std::move(onReachedEnd)) {}

Engine::Vec2 RhombusPathMoveStrategy::ComputeNextPos(EnemyEntity& e, Engine::Vec2 current,
                                                     Engine::Vec2 /*hero*/, float dt) {
    if (_corners.empty()) return current;
    auto it = _pathIndex.find(&e);
    if (it == _pathIndex.end()) it = _pathIndex.emplace(&e, _corners.size() >= 2 ? 1u : 0u).first;
    const std::size_t index = it->second;
    const Engine::Vec2 corner = _corners[index];
    const float step = e.MoveSpeed() * dt;
    const Engine::Vec2 d = corner - current;
    // A corner within one step is snapped to and the leftover distance dropped: with speed 2 and
    // dt 0.5, that is a corner up to 1 unit away.
    if (d.x * d.x + d.y * d.y <= step * step) {
        if (index + 1 < _corners.size()) {
            it->second = index + 1;
        } else {
            // Erased before the callback, so the enemy no longer counts as walking inside it.
            _pathIndex.erase(it);
            if (_onReachedEnd) _onReachedEnd(e);
        }
        return corner;
    }
    const float length = d.Length();
    const Engine::Vec2 direction = length > 1e-5f ? d / length : Engine::Vec2{};
    return current + direction * step;
}

} // namespace Brimhold
