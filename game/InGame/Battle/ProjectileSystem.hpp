#pragma once
#include "InGame/Battle/ProjectileEntity.hpp"
#include <memory>
#include <string_view>
#include <vector>

namespace Brimhold {

class BattleController;
class IBattleAttacker;
class IBattleTarget;

// The battle world's projectiles: launch, the projectile phase of the battle step (flight,
// homing, pierce, bounce, return, overshoot, area ticks) and the hit shared by every projectile.
// Entities are pooled on a stack; query scratch lists are reused.
class ProjectileSystem {
public:
    explicit ProjectileSystem(BattleController& ctx) : _ctx(ctx) {}

    // Rolls the critical hit once, at launch. Returns the projectile.
    ProjectileEntity* SpawnProjectile(IBattleAttacker& owner, IBattleTarget& target, float damage,
                                      bool canCritical, ProjectileLaunch launch,
                                      std::string_view viewTemplate = {}, std::string_view viewSuffix = {});
    void SpawnProjectileDirectional(IBattleAttacker& owner, Engine::Vec2 origin, Engine::Vec2 direction,
                                    float damage, bool canCritical, ProjectileLaunch launch,
                                    std::string_view viewTemplate = {});
    // A random opponent within range other than the owner and excludeId.
    IBattleTarget* FindChainNext(Engine::Vec2 center, float range, const IBattleAttacker& owner,
                                 int excludeId);
    IBattleTarget* FindNearestTarget(Engine::Vec2 center, bool shooterIsEnemy);

    // Step 6 of the battle step.
    void Tick(float dt);
    // The query lists can hold every body of the field and the pool a shot per body (the world calls
    // it as bodies are added).
    void ReserveTargets(std::size_t bodies);
    // A failed run: every projectile retires without ending (no hit effect, no callback).
    void RetireAll();
    const std::vector<ProjectileEntity*>& Active() const { return _projectiles; }
    std::size_t PooledCount() const { return _pool.size(); }

private:
    // Outcome of one projectile's step.
    enum class Outcome { Flying, Hit, Expired };
    static constexpr std::size_t GrowthBatch = 32;

    ProjectileEntity& Acquire();
    void Grow(std::size_t count);
    void Register(ProjectileEntity& p, std::string_view viewTemplate, std::string_view suffix);
    Outcome Advance(ProjectileEntity& p, float dt);
    Outcome AdvanceHoming(ProjectileEntity& p, Engine::Vec2 old, float dt);
    Outcome AdvanceStraight(ProjectileEntity& p, Engine::Vec2 old, float dt);
    Outcome HomingReached(ProjectileEntity& p, IBattleTarget& target);
    void RetargetRule(ProjectileEntity& p);
    void AreaHits(ProjectileEntity& p, Engine::Vec2 center);
    Outcome AreaPierce(ProjectileEntity& p);
    Outcome RayHits(ProjectileEntity& p, Engine::Vec2 old);
    void ApplyHomingHit(ProjectileEntity& p, IBattleTarget& target);
    void ApplyProjectileHit(IBattleTarget& target, ProjectileEntity& p);
    void Terminate(ProjectileEntity& p, bool hit);
    void Retire(ProjectileEntity& p);
    void MovePending(EntityHandle target, float amount);

    BattleController& _ctx;
    std::vector<ProjectileEntity*> _projectiles;
    std::vector<std::unique_ptr<ProjectileEntity>> _store;
    std::vector<ProjectileEntity*> _pool;
    std::vector<int> _found;
    std::vector<IBattleTarget*> _chainCandidates;
};

} // namespace Brimhold
