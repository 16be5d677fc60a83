#pragma once
#include "Common/Enums/EEffect.hpp"
#include "InGame/Battle/BattleCallback.hpp"
#include "InGame/Battle/EntityHandle.hpp"
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include <functional>
#include <vector>

namespace Brimhold {

class IBattleAttacker;
class IBattleTarget;
class ProjectileData;

// What a shot runs where it ends (a split, a blast); kept in place, so a launch allocates nothing.
using ProjectileEndAction = BattleCallback<void(Engine::Vec2)>;

// Everything a launch sets besides the shooter, the target and the rolled damage.
struct ProjectileLaunch {
    float Radius = 0.0f;
    int ProjectileId = 0;
    float Knockback = 0.0f;
    int Pierce = 0; // targets it may pass; negative: unlimited
    bool IsInstantKill = false;
    bool Homing = false;
    const std::vector<Enums::EEffect>* OnHitEffect = nullptr;
    ProjectileEndAction OnTerminate;
    float TurnSpeed = 0.0f; // degrees per second; 0 or less turns at once
    bool HasLaunchDirection = false;
    Engine::Vec2 LaunchDirection;
    float ArmDelay = 0.0f;
    int BounceCount = 0;
    float BounceRange = 0.0f;
    float OvershootDuration = 0.0f;
    float TickInterval = 0.0f;
    bool Retarget = true;
};

// One shot of the battle, pooled by the battle world. The target is a resolved pointer that the
// world keeps valid: it clears it (through the handle check) before the target can be reused.
class ProjectileEntity {
public:
    static constexpr float LifeTime = 10.0f;

    // Aimed at a target. `target` is the resolved reserve target; `handle` its checked reference.
    void Init(IBattleAttacker& shooter, IBattleTarget& target, EntityHandle handle, float damage,
              bool isCritical, ProjectileLaunch launch, const ProjectileData* data);
    // A straight shot without a target from a given point.
    void InitDirectional(IBattleAttacker& shooter, Engine::Vec2 origin, Engine::Vec2 direction, float damage,
                         bool isCritical, ProjectileLaunch launch, const ProjectileData* data);
    // Advances steering, age and position (nothing once retired).
    void Step(float dt, IBattleTarget* target);
    void ResetForPool();
    // Marks it retired and raises OnRetired once.
    void Retire();
    // Pierce bookkeeping: true when the last allowed target was taken.
    bool ConsumePierce();
    // True the first time an id is seen by this projectile.
    bool MarkHit(int instanceId);
    // Repeated area hits: advances the timer and reports whether a firing is due (one per step).
    bool AdvanceTickTimer(float dt);

    void BounceTo(EntityHandle next);
    void RetargetTo(EntityHandle next);
    void ReturnTo(Engine::Vec2 point);

    const ProjectileData* Data = nullptr;
    Engine::Vec2 Position;
    Engine::Vec2 Direction;
    IBattleAttacker* Shooter = nullptr;
    EntityHandle Target;
    float Damage = 0.0f;
    bool IsCritical = false;
    bool IsInstantKill = false;
    float Age = 0.0f;
    bool HasHit = false;
    int Pierce = 0;
    bool IsHoming = false;
    float TurnSpeed = 0.0f;
    float ArmDelay = 0.0f;
    int BounceCount = 0;
    float BounceRange = 0.0f;
    bool IsReturning = false;
    bool Retarget = true;
    Engine::Vec2 ReturnPoint;
    const std::vector<Enums::EEffect>* OnHitEffect = nullptr;
    float OvershootDuration = 0.0f;
    float OvershootRemaining = 0.0f;
    float AttackRadius = 0.0f;
    float Knockback = 0.0f;
    float TickInterval = 0.0f;
    bool IsShooterEnemy = false;
    int ShooterId = 0;

    bool IsOvershooting() const { return OvershootRemaining > 0.0f; }
    float Speed() const;

    Engine::Event<> OnRetired;
    ProjectileEndAction OnTerminate;
    // Set by the battle world: moves pending damage between targets when the target changes.
    std::function<void(EntityHandle, float)> PendingDamageMover;

private:
    void InitCommon(IBattleAttacker& shooter, float damage, bool isCritical, ProjectileLaunch& launch,
                    const ProjectileData* data);
    void Steer(Engine::Vec2 desired, float dt);

    float _tickTimer = 0.0f;
    // Few ids per shot; a vector keeps its capacity across pool cycles.
    std::vector<int> _hitIds;
};

} // namespace Brimhold
