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
    // Lasting area views, named by the id the battle world gives them; no-ops by default.
    // A drop or area view placed at a point and started with its fall delay, duration and radius.
    virtual void PlayZoneView(std::string_view /*viewTemplate*/, Engine::Vec2 /*position*/, float /*delay*/,
                              float /*duration*/, float /*radius*/) {}
    // A lasting zone (orbiting, homing) of the given radius; it ends with ViewReleased.
    virtual void ZoneViewSpawned(int /*view*/, std::string_view /*viewTemplate*/, Engine::Vec2 /*center*/,
                                 float /*radius*/) {}
    virtual void ZoneViewMoved(int /*view*/, Engine::Vec2 /*center*/) {}
    // Beams and drains: placed at the origin, rotated about z, sized by length and thickness.
    virtual void LaserViewSpawned(int /*view*/, std::string_view /*viewTemplate*/, Engine::Vec2 /*origin*/,
                                  float /*rotationDeg*/, float /*length*/, float /*thickness*/) {}
    virtual void LaserViewUpdated(int /*view*/, Engine::Vec2 /*origin*/, float /*rotationDeg*/,
                                  float /*length*/, float /*thickness*/, bool /*visible*/) {}
    // The zone, beam or drain ended: its view goes back to its pool.
    virtual void ViewReleased(int /*view*/) {}
};

} // namespace Brimhold
