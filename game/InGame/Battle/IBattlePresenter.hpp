#pragma once
#include "core/Vec2.hpp"
#include <string_view>

namespace Brimhold {

class EnemyEntity;
class HeroEntity;
class MinionEntity;
class ProjectileEntity;

// How the views follow the battle. The battle world calls it; headless there is none, and the
// fight is the same with or without one. Views subscribe to the entities' own events (hits,
// deaths, attacks, moves) and ask the entities where they are.
class IBattlePresenter {
public:
    virtual ~IBattlePresenter() = default;

    virtual void HeroSpawned(HeroEntity& hero) = 0;
    virtual void UnitSpawned(MinionEntity& unit) = 0;
    // Every unit view goes back to its pool (the units are rebuilt).
    virtual void UnitsCleared() = 0;
    virtual void EnemySpawned(EnemyEntity& enemy) = 0;
    // The enemy left the field (dead or removed); it is about to return to its pool.
    virtual void EnemyDespawned(EnemyEntity& enemy) = 0;
    // viewTemplate + suffix names the view (e.g. the weapon's colour); empty: no view.
    virtual void ProjectileSpawned(ProjectileEntity& projectile, std::string_view viewTemplate,
                                   std::string_view suffix) = 0;
    // A one-shot effect; cleared with the other transient views when a run fails.
    virtual void PlayEffect(std::string_view effectTemplate, Engine::Vec2 position, float rotationDeg) = 0;
    virtual void FocusCamera(EnemyEntity& target, float zoom, float zoomDuration, float followLerp) = 0;
    virtual void ReleaseCamera(float duration) = 0;
    // The boss plays one attack animation during its intro.
    virtual void PlayIntroAttack(EnemyEntity& boss) = 0;
    // A failed run cleared the field: transient views despawn.
    virtual void TransientCleared() = 0;
    // The end of every battle step, after all battle logic.
    virtual void Tick(float dt) = 0;
};

} // namespace Brimhold
