#pragma once
#include "InGame/Battle/IEnemyMoveStrategy.hpp"
#include "core/Vec2.hpp"
#include <functional>
#include <unordered_map>
#include <vector>

namespace Brimhold {

// Walks each enemy corner by corner along a fixed path (enemies start on corner 0); at the last
// corner the end callback fires once and the enemy is forgotten.
class RhombusPathMoveStrategy : public IEnemyMoveStrategy {
public:
    using ReachedEnd = std::function<void(EnemyEntity&)>;

    RhombusPathMoveStrategy(std::vector<Engine::Vec2> corners, ReachedEnd onReachedEnd);

    Engine::Vec2 ComputeNextPos(EnemyEntity& e, Engine::Vec2 current, Engine::Vec2 hero, float dt) override;
    // Drops the enemy's corner index (a killed enemy; a pooled one may come back as a new enemy).
    void Forget(const EnemyEntity& e) { _pathIndex.erase(&e); }
    bool IsWalking(const EnemyEntity& e) const { return _pathIndex.count(&e) != 0; }

private:
    std::vector<Engine::Vec2> _corners;
    ReachedEnd _onReachedEnd;
    std::unordered_map<const EnemyEntity*, std::size_t> _pathIndex;
};

} // namespace Brimhold
