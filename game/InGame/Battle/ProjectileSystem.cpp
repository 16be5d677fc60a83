/*
 * Flies the battle's shots and settles what they hit. A launch takes an entity from the pool,
 * fills it and adds it to the active list; Tick then advances the active shots and sorts each
 * result into flying, hit or expired. Homing shots are tested against their one target, straight
 * ones through physics queries, and both deal damage through ApplyProjectileHit. Damage promised
 * to a target at launch is held as pending, so a shot has to leave through Retire, which withdraws
 * it if needed and refills the pool.
 */
#include "InGame/Battle/ProjectileSystem.hpp"
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ProjectileTable.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattlePresenter.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "core/ReserveAtLeast.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brimhold {

using Enums::EEnemyType;

namespace {
const ProjectileData* Row(int id) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ProjectileTable>();
    return table ? table->GetData(id) : nullptr;
}

// The point lies within the ball whose diameter is this step's path.
bool Reached(Engine::Vec2 point, Engine::Vec2 old, Engine::Vec2 now) {
    // The dot product is zero or less when the lines from the point to both ends of the step meet
    // at a right angle or wider. For a step from (0,0) to (2,0), the point (1,1) gives -1 + 1 = 0
    // and counts; (1,2) gives -1 + 4 = 3 and does not.
    const Engine::Vec2 a = point - old, b = point - now;
    return a.x * b.x + a.y * b.y <= 0.0f;
}
} // namespace

ProjectileEntity& ProjectileSystem::Acquire() {
    if (!_pool.empty()) {
        ProjectileEntity* p = _pool.back();
        _pool.pop_back();
        return *p;
    }
    Grow(_store.size() + 1);
    ProjectileEntity* p = _pool.back();
    _pool.pop_back();
    return *p;
}

void ProjectileSystem::Grow(std::size_t count) {
    // At least doubles (by a batch or more), so a crowd that keeps more shots in flight reaches its
    // size in a few steps instead of allocating a shot at a time.
    if (_store.size() >= count) return;
    // From an empty store a request for 1 makes max(1, 0, 32) = 32 entities; with 64 in the store
    // a request for 65 makes 128.
    const std::size_t grown = std::max({count, _store.size() * 2, _store.size() + GrowthBatch});
    _store.reserve(grown);
    _pool.reserve(grown);
    _projectiles.reserve(grown);
    while (_store.size() < grown) {
        // Each entity has its own heap block, so the raw pointers in the pool and the active list
        // stay valid when the store's vector reallocates.
        _store.push_back(std::make_unique<ProjectileEntity>());
        _pool.push_back(_store.back().get());
    }
}

ProjectileEntity* ProjectileSystem::SpawnProjectile(IBattleAttacker& owner, IBattleTarget& target,
                                                    float damage, bool canCritical, ProjectileLaunch launch,
                                                    std::string_view viewTemplate,
                                                    std::string_view viewSuffix) {
    const bool critical = _ctx.RollCritical(owner, canCritical, damage);
    ProjectileEntity& p = Acquire();
    const ProjectileData* data = Row(launch.ProjectileId);
    p.Init(owner, target, _ctx.HandleOf(&target), damage, critical, std::move(launch), data);
    // Reserves the damage on the target while the shot is in the air; Retire takes it back if the
    // shot never hit.
    target.AddPendingDamage(p.Damage);
    Register(p, viewTemplate, viewSuffix);
    return &p;
}

void ProjectileSystem::SpawnProjectileDirectional(IBattleAttacker& owner, Engine::Vec2 origin,
                                                  Engine::Vec2 direction, float damage, bool canCritical,
                                                  ProjectileLaunch launch, std::string_view viewTemplate) {
    const bool critical = _ctx.RollCritical(owner, canCritical, damage);
    ProjectileEntity& p = Acquire();
    const ProjectileData* data = Row(launch.ProjectileId);
    p.InitDirectional(owner, origin, direction, damage, critical, std::move(launch), data);
    Register(p, viewTemplate, {});
}

void ProjectileSystem::Register(ProjectileEntity& p, std::string_view viewTemplate, std::string_view suffix) {
    p.PendingDamageMover = [this](EntityHandle target, float amount) { MovePending(target, amount); };
    _projectiles.push_back(&p);
    if (_ctx.Presenter()) _ctx.Presenter()->ProjectileSpawned(p, viewTemplate, suffix);
}

void ProjectileSystem::MovePending(EntityHandle target, float amount) {
    if (IBattleTarget* t = _ctx.Resolve(target)) t->AddPendingDamage(amount);
}

void ProjectileSystem::Tick(float dt) {
    // Backwards; shots that end callbacks add during the walk wait for the next step.
    for (std::size_t i = _projectiles.size(); i-- > 0 && !_ctx.IsStepHalted();) {
        ProjectileEntity& p = *_projectiles[i];
        const Outcome outcome = Advance(p, dt);
        if (outcome == Outcome::Flying) continue;
        Terminate(p, outcome == Outcome::Hit);
        // The callback may have appended shots; find p again at or before i.
        std::size_t at = std::min(i, _projectiles.size() - 1);
        while (_projectiles[at] != &p) --at;
        // With shots A, B, C, if B at index 1 ends and its callback adds D, B is still found at 1;
        // after the erase D sits at 2 and the walk goes on to A at 0.
        _projectiles.erase(_projectiles.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

ProjectileSystem::Outcome ProjectileSystem::Advance(ProjectileEntity& p, float dt) {
    const Engine::Vec2 old = p.Position;
    p.Step(dt, _ctx.Resolve(p.Target));
    if (p.Age >= ProjectileEntity::LifeTime) return Outcome::Expired;
    if (p.Age < p.ArmDelay) return Outcome::Flying;
    return p.IsHoming ? AdvanceHoming(p, old, dt) : AdvanceStraight(p, old, dt);
}

ProjectileSystem::Outcome ProjectileSystem::AdvanceHoming(ProjectileEntity& p, Engine::Vec2 old, float dt) {
    // A shot on its way back hits nothing; arriving counts as expired, so it shows no hit effect
    // but still runs its end callback.
    if (p.IsReturning) return Reached(p.ReturnPoint, old, p.Position) ? Outcome::Expired : Outcome::Flying;
    if (p.OvershootDuration > 0.0f && p.IsOvershooting()) {
        p.OvershootRemaining = std::max(0.0f, p.OvershootRemaining - dt);
        return Outcome::Flying;
    }
    IBattleTarget* target = _ctx.Resolve(p.Target);
    if (!target || !target->IsTargetable()) {
        RetargetRule(p);
        return Outcome::Flying;
    }
    if (!Reached(target->HitPoint(), old, p.Position)) return Outcome::Flying;
    return HomingReached(p, *target);
}

ProjectileSystem::Outcome ProjectileSystem::HomingReached(ProjectileEntity& p, IBattleTarget& target) {
    ApplyHomingHit(p, target);
    // Overshoot is checked before bounce: such a shot passes through, skips hit tests while the
    // timer runs, then can hit again, and its bounce count is not looked at.
    if (p.OvershootDuration > 0.0f) {
        p.OvershootRemaining = p.OvershootDuration;
        return Outcome::Flying;
    }
    if (p.BounceCount < 1) return Outcome::Hit;
    // Only the target just hit is left out, so a shot may bounce from A to B and back to A.
    if (IBattleTarget* next = FindChainNext(p.Position, p.BounceRange, *p.Shooter, target.InstanceId()))
        p.BounceTo(_ctx.HandleOf(next));
    else
        p.ReturnTo(p.Shooter->Muzzle());
    return Outcome::Flying;
}

void ProjectileSystem::RetargetRule(ProjectileEntity& p) {
    if (!p.Retarget) return;
    if (IBattleTarget* nearest = FindNearestTarget(p.Position, p.IsShooterEnemy))
        p.RetargetTo(_ctx.HandleOf(nearest));
}

ProjectileSystem::Outcome ProjectileSystem::AdvanceStraight(ProjectileEntity& p, Engine::Vec2 old, float dt) {
    if ((p.Position - old).SqrLength() < 1e-8f)
        return Outcome::Flying; // a shot that does not move never hits
    // Ticking area shots hit when their timer fires and do not end by hitting; they last until
    // their lifetime runs out. This case comes first, so their pierce count is not used.
    if (p.TickInterval > 0.0f && p.AttackRadius > 0.0f) {
        if (p.AdvanceTickTimer(dt)) AreaHits(p, p.Position);
        return Outcome::Flying;
    }
    if (p.AttackRadius > 0.0f && p.Pierce != 0) return AreaPierce(p);
    return RayHits(p, old);
}

// Hits are not marked here, so a ticking shot can strike the same body again on its next tick. The
// found list is shared with the other queries, so it is emptied first.
void ProjectileSystem::AreaHits(ProjectileEntity& p, Engine::Vec2 center) {
    _found.clear();
    _ctx.Physics().OverlapCircle(center, p.AttackRadius, BattleController::OpposingMask(p.Shooter), _found);
    for (int id : _found) {
        if (id == p.ShooterId) continue;
        if (IBattleTarget* target = _ctx.FindTarget(id)) ApplyProjectileHit(*target, p);
    }
}

ProjectileSystem::Outcome ProjectileSystem::AreaPierce(ProjectileEntity& p) {
    _found.clear();
    _ctx.Physics().OverlapCircle(p.Position, p.AttackRadius, BattleController::OpposingMask(p.Shooter),
                                 _found);
    for (int id : _found) {
        // Marking comes before the lookup: a body already hit is passed over, and one that has no
        // target costs no pierce.
        if (id == p.ShooterId || !p.MarkHit(id)) continue;
        IBattleTarget* target = _ctx.FindTarget(id);
        if (!target) continue;
        ApplyProjectileHit(*target, p);
        if (p.ConsumePierce()) return Outcome::Hit;
    }
    return Outcome::Flying;
}

// Casts along the whole step, so a fast shot does not skip a body between two positions. Only the
// closest body is looked at, so a piercing shot strikes at most one per step.
ProjectileSystem::Outcome ProjectileSystem::RayHits(ProjectileEntity& p, Engine::Vec2 old) {
    Engine::RayHit hit;
    if (!_ctx.Physics().RayCastClosest(old, p.Position, BattleController::OpposingMask(p.Shooter), hit))
        return Outcome::Flying;
    if (hit.UserData == p.ShooterId) return Outcome::Flying;
    IBattleTarget* target = _ctx.FindTarget(hit.UserData);
    if (p.Pierce != 0) {
        if (!p.MarkHit(hit.UserData) || !target) return Outcome::Flying;
        ApplyProjectileHit(*target, p);
        return p.ConsumePierce() ? Outcome::Hit : Outcome::Flying;
    }
    if (p.AttackRadius <= 0.0f) {
        if (!target) return Outcome::Flying;
        ApplyProjectileHit(*target, p);
        return Outcome::Hit;
    }
    // A radius without pierce bursts once and ends the shot. The burst is centred on the target,
    // or on the contact point when the body has no target.
    AreaHits(p, target ? target->Position() : hit.Point);
    return Outcome::Hit;
}

void ProjectileSystem::ApplyHomingHit(ProjectileEntity& p, IBattleTarget& target) {
    if (p.AttackRadius <= 0.0f) {
        ApplyProjectileHit(target, p);
        return;
    }
    AreaHits(p, target.Position());
}

void ProjectileSystem::ApplyProjectileHit(IBattleTarget& target, ProjectileEntity& p) {
    HitContext hit;
    EnemyEntity* enemy = target.AsEnemy();
    // Instant kill works on normal enemies only, by dealing exactly their remaining health; other
    // targets take the shot's usual damage.
    if (p.IsInstantKill && enemy && enemy->Data().Data().Type() == EEnemyType::normal) {
        hit.Damage = target.Hp();
        hit.IsInstantKill = true;
    } else {
        hit.Damage = p.Damage;
    }
    hit.IsCritical = p.IsCritical;
    target.Apply(hit);
    _ctx.ApplyKnockback(target, p.Knockback);
    BattleController::ApplyEffects(target, p.OnHitEffect);
    if (enemy && enemy->IsDead() && enemy->Data().Data().Type() != EEnemyType::normal)
        _ctx.PlayBossFocus(*enemy, false);
}

void ProjectileSystem::Terminate(ProjectileEntity& p, bool hit) {
    if (hit && p.Data && !p.Data->HitEffect().empty()) {
        // Turns the flight direction into degrees with straight up as zero: (0,1) gives 90 - 90 =
        // 0 and (1,0) gives 0 - 90 = -90.
        const float rotation =
            std::atan2(p.Direction.y, p.Direction.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
        _ctx.SpawnView(p.Data->HitEffect(), p.Position, rotation);
    }
    if (p.OnTerminate) {
        // The callback may launch new shots, which may reuse pooled entities: keep it alive here.
        auto callback = std::move(p.OnTerminate);
        callback(p.Position);
    }
    // Only now does p return to the pool, so a shot launched by the callback cannot be given this
    // same entity.
    Retire(p);
}

void ProjectileSystem::Retire(ProjectileEntity& p) {
    // A shot that reserved 10 and never hit adds -10 here. This has to come before the reset,
    // while target and damage still belong to this flight.
    if (!p.HasHit && p.Target.IsSet()) MovePending(p.Target, -p.Damage);
    p.Retire();
    p.ResetForPool();
    _pool.push_back(&p);
}

void ProjectileSystem::ReserveTargets(std::size_t bodies) {
    Engine::ReserveAtLeast(_found, bodies);
    Engine::ReserveAtLeast(_chainCandidates, bodies);
    // A shot in flight for every body of the field: enemies fire about one shot each per attack,
    // and it lands before their next one.
    Grow(bodies + GrowthBatch);
}

void ProjectileSystem::RetireAll() {
    for (ProjectileEntity* p : _projectiles) Retire(*p);
    _projectiles.clear();
}

// An enemy's shot can only seek the hero, so the centre matters only for the other side. Distances
// are compared squared, and on a tie the earlier enemy in the list wins.
IBattleTarget* ProjectileSystem::FindNearestTarget(Engine::Vec2 center, bool shooterIsEnemy) {
    if (shooterIsEnemy) {
        HeroEntity* hero = _ctx.Hero();
        return hero && hero->IsTargetable() ? hero : nullptr;
    }
    IBattleTarget* best = nullptr;
    float bestDistance = 0.0f;
    for (EnemyEntity* e : _ctx.Enemies()) {
        if (!e || !e->IsTargetable()) continue;
        const float d = (e->Position() - center).SqrLength();
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

IBattleTarget* ProjectileSystem::FindChainNext(Engine::Vec2 center, float range, const IBattleAttacker& owner,
                                               int excludeId) {
    _chainCandidates.clear();
    _found.clear();
    _ctx.Physics().OverlapCircle(center, range, BattleController::OpposingMask(&owner), _found);
    for (int id : _found) {
        if (id == owner.InstanceId() || id == excludeId) continue;
        IBattleTarget* target = _ctx.FindTarget(id);
        if (target && target->IsTargetable()) _chainCandidates.push_back(target);
    }
    // Without this return the random range would be 0 to -1.
    if (_chainCandidates.empty()) return nullptr;
    const int index = RandomUtil::GetValue(0, static_cast<int>(_chainCandidates.size()) - 1);
    return _chainCandidates[static_cast<std::size_t>(index)];
}

} // namespace Brimhold
