/*
 * Moves one shot and keeps its records of hits, pierces, bounces and target, while the choice of
 * what it hits or bounces to is left to the caller. Init or InitDirectional starts a life, Step
 * moves it, and Retire ends it by setting HasHit. ResetForPool has to come before reuse, because
 * neither start clears IsReturning, and InitDirectional also leaves the turning and bounce fields
 * alone.
 */
#include "InGame/Battle/ProjectileEntity.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brimhold {

namespace {
// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Engine::Vec2 Normalize(Engine::Vec2 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : Engine::Vec2{};
}
} // namespace

float ProjectileEntity::Speed() const { return Data ? Data->MoveSpeed() : 5.0f; }

void ProjectileEntity::Init(IBattleAttacker& shooter, IBattleTarget& target, EntityHandle handle,
                            float damage, bool isCritical, ProjectileLaunch launch,
                            const ProjectileData* data) {
    Position = shooter.Muzzle();
    if (launch.HasLaunchDirection && launch.LaunchDirection.SqrLength() > 1e-6f)
        Direction = Normalize(launch.LaunchDirection);
    else
        Direction = Normalize(target.Position() - Position);
    Target = handle;
    BounceCount = launch.BounceCount;
    OvershootDuration = launch.OvershootDuration;
    BounceRange = launch.BounceRange;
    TurnSpeed = launch.TurnSpeed;
    ArmDelay = launch.ArmDelay;
    IsHoming = launch.Homing;
    IsInstantKill = launch.IsInstantKill;
    InitCommon(shooter, damage, isCritical, launch, data);
    Retarget = launch.Retarget;
    // Has to come after InitCommon, which sets TickInterval to zero.
    TickInterval = launch.TickInterval;
}

void ProjectileEntity::InitDirectional(IBattleAttacker& shooter, Engine::Vec2 origin, Engine::Vec2 direction,
                                       float damage, bool isCritical, ProjectileLaunch launch,
                                       const ProjectileData* data) {
    Position = origin;
    // Without a usable direction the shot flies to the right.
    Direction = direction.SqrLength() > 1e-6f ? Normalize(direction) : Engine::Vec2{1.0f, 0.0f};
    Target = {};
    IsHoming = false;
    IsInstantKill = false;
    InitCommon(shooter, damage, isCritical, launch, data);
}

void ProjectileEntity::InitCommon(IBattleAttacker& shooter, float damage, bool isCritical,
                                  ProjectileLaunch& launch, const ProjectileData* data) {
    Shooter = &shooter;
    ShooterId = shooter.InstanceId();
    IsShooterEnemy = shooter.IsEnemySide();
    OnHitEffect = launch.OnHitEffect;
    AttackRadius = launch.Radius;
    Knockback = launch.Knockback;
    IsCritical = isCritical;
    Damage = damage;
    Pierce = launch.Pierce;
    Data = data;
    OnTerminate = std::move(launch.OnTerminate);
    TickInterval = 0.0f;
    _tickTimer = 0.0f;
    OvershootRemaining = 0.0f;
    HasHit = false;
    Age = 0.0f;
    _hitIds.clear();
}

void ProjectileEntity::Steer(Engine::Vec2 desired, float dt) {
    if (TurnSpeed <= 0.0f) {
        Direction = desired;
        return;
    }
    const float current = std::atan2(Direction.y, Direction.x);
    // The difference is wrapped so the shot turns the short way: from 170 to -170 degrees it is
    // -340, which becomes +20.
    float delta = std::atan2(desired.y, desired.x) - current;
    while (delta > std::numbers::pi_v<float>) delta -= 2.0f * std::numbers::pi_v<float>;
    while (delta < -std::numbers::pi_v<float>) delta += 2.0f * std::numbers::pi_v<float>;
    // TurnSpeed 180 with a step of 0.02 s allows at most 3.6 degrees.
    const float maxTurn = TurnSpeed * std::numbers::pi_v<float> / 180.0f * dt;
    const float turn = std::clamp(delta, -maxTurn, maxTurn);
    const float c = std::cos(turn), s = std::sin(turn);
    Direction = {Direction.x * c - Direction.y * s, Direction.x * s + Direction.y * c};
}

void ProjectileEntity::Step(float dt, IBattleTarget* target) {
    if (HasHit) return;
    if (IsReturning) {
        // At the return point itself the last direction is kept, as normalizing would give zero.
        if ((ReturnPoint - Position).SqrLength() > 1e-6f) Direction = Normalize(ReturnPoint - Position);
    } else if (IsHoming && !IsOvershooting() && Target.IsSet()) {
        if (target && target->IsTargetable())
            Steer(Normalize(target->HitPoint() - Position), dt);
        else
            Target = {}; // its pending damage stays, as the target is gone or dying
    }
    Age += dt;
    Position += Direction * (Speed() * dt);
}

bool ProjectileEntity::AdvanceTickTimer(float dt) {
    _tickTimer += dt;
    if (_tickTimer < TickInterval) return false;
    // The remainder is kept so that firings do not drift: with an interval of 0.5, a timer at 0.52
    // fires and goes on from 0.02.
    _tickTimer -= TickInterval;
    return true;
}

bool ProjectileEntity::MarkHit(int instanceId) {
    if (std::find(_hitIds.begin(), _hitIds.end(), instanceId) != _hitIds.end()) return false;
    _hitIds.push_back(instanceId);
    return true;
}

bool ProjectileEntity::ConsumePierce() {
    if (Pierce < 0) return false;
    const int before = Pierce;
    Pierce -= 1;
    // With Pierce 2 the first call returns false and leaves 1, and the second returns true. Pierce
    // 0 returns true on the first call.
    return before <= 1;
}

void ProjectileEntity::BounceTo(EntityHandle next) {
    // The damage counted against the old target moves to the new one, so the old one no longer
    // seems about to lose it. Both calls use the current Damage, so it has to equal the amount
    // first added.
    if (PendingDamageMover) {
        if (Target.IsSet()) PendingDamageMover(Target, -Damage);
        PendingDamageMover(next, Damage);
    }
    Target = next;
    BounceCount -= 1;
}

// Moves the pending damage as BounceTo does, but uses up no bounce.
void ProjectileEntity::RetargetTo(EntityHandle next) {
    if (PendingDamageMover) {
        if (Target.IsSet()) PendingDamageMover(Target, -Damage);
        PendingDamageMover(next, Damage);
    }
    Target = next;
}

void ProjectileEntity::ReturnTo(Engine::Vec2 point) {
    // A returning shot has no target, so its pending damage is taken back before the handle is
    // cleared.
    if (PendingDamageMover && Target.IsSet()) PendingDamageMover(Target, -Damage);
    Target = {};
    ReturnPoint = point;
    IsReturning = true;
}

void ProjectileEntity::Retire() {
    if (HasHit) return;
    // Set before the event, so a handler that calls Retire again returns at once.
    HasHit = true;
    OnRetired.Invoke();
}

// PendingDamageMover is not cleared and stays set for the next life.
void ProjectileEntity::ResetForPool() {
    OnRetired.Clear();
    OnTerminate = nullptr;
    Shooter = nullptr;
    Target = {};
    OnHitEffect = nullptr;
    Knockback = TurnSpeed = ArmDelay = BounceRange = TickInterval = _tickTimer = 0.0f;
    OvershootDuration = OvershootRemaining = Age = 0.0f;
    BounceCount = Pierce = 0;
    IsReturning = HasHit = IsCritical = IsInstantKill = IsHoming = false;
    Retarget = true;
    ReturnPoint = {};
    _hitIds.clear();
}

} // namespace Brimhold
