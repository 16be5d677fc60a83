/*
 * Runs the zones and beams that outlive the cast which made them. Spawning takes an object from a
 * pool, fills it and lists it as active; the tick functions then age it, move it, strike and
 * finally return it to the pool. Zones strike through their skill's ApplyEffect, while beams carry
 * their own damage and strike here. A beam with a skill record is a drain locked on one target,
 * and one without is a straight sweep. The found-body lists are shared scratch storage, and the
 * presenter is optional throughout.
 */
#include "InGame/Battle/ZoneSystem.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/HitContext.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattlePresenter.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "core/ReserveAtLeast.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Brimhold {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
// Unit vector for an angle in degrees: 0 is +x and 90 is +y.
Engine::Vec2 Direction(float deg) { return {std::cos(deg * DegToRad), std::sin(deg * DegToRad)}; }

// One axis of a beam's wall reflection: back onto the wall, heading mirrored. True when it crossed.
bool Reflect(float& position, float& heading, float low, float high) {
    // The overshoot is dropped, not folded back: 5.3 against a high wall of 5 becomes 5.
    bool crossed = false;
    if (position < low) {
        position = low;
        heading = -heading;
        crossed = true;
    }
    if (position > high) {
        position = high;
        heading = -heading;
        crossed = true;
    }
    return crossed;
}
} // namespace

// ---- pooling ----------------------------------------------------------------------------------

ZoneSystem::SkillZone& ZoneSystem::AcquireZone() {
    // The store owns every zone ever made, while the pool and the active list hold bare pointers.
    // Those stay valid as the store grows because each zone is a separate allocation.
    if (_zonePool.empty()) {
        _zoneStore.push_back(std::make_unique<SkillZone>());
        _zonePool.push_back(_zoneStore.back().get());
    }
    SkillZone& z = *_zonePool.back();
    _zonePool.pop_back();
    z.HitCooldown.Clear(); // a new life forgets the last one's strikes, keeping the storage
    z.HitCooldown.Reserve(_bodies);
    return z;
}

ZoneSystem::Beam& ZoneSystem::AcquireBeam() {
    if (_beamPool.empty()) {
        _beamStore.push_back(std::make_unique<Beam>());
        _beamPool.push_back(_beamStore.back().get());
    }
    Beam& b = *_beamPool.back();
    _beamPool.pop_back();
    // Reset every field but keep the hit set's storage.
    std::vector<int> ids = std::move(b.HitIds);
    // Assigning a fresh beam would discard the set's capacity, so the vector is moved out first
    // and put back after.
    b = Beam{};
    b.HitIds = std::move(ids);
    b.HitIds.clear();
    Engine::ReserveAtLeast(b.HitIds, _bodies);
    return b;
}

// The pointer is copied out before the erase removes its slot. The record's share is let go here,
// so a pooled zone keeps no skill data alive.
void ZoneSystem::EndZone(std::size_t index) {
    SkillZone* z = _zones[index];
    ReleaseView(z->View);
    _zones.erase(_zones.begin() + static_cast<std::ptrdiff_t>(index));
    z->Record.reset();
    z->Skill = nullptr;
    z->Owner = nullptr;
    _zonePool.push_back(z);
}

void ZoneSystem::EndBeam(std::size_t index) {
    Beam* b = _beams[index];
    ReleaseView(b->View);
    _beams.erase(_beams.begin() + static_cast<std::ptrdiff_t>(index));
    b->Skill.reset();
    b->Owner = nullptr;
    _beamPool.push_back(b);
}

// Taken from the back, so no remaining entry shifts; every view is released on the way.
void ZoneSystem::Clear() {
    while (!_zones.empty()) EndZone(_zones.size() - 1);
    while (!_beams.empty()) EndBeam(_beams.size() - 1);
}

int ZoneSystem::NewView() { return _nextView++; }

// An id of 0 means no view, and zeroing it here makes a second release do nothing.
void ZoneSystem::ReleaseView(int& view) {
    if (view != 0 && _ctx.Presenter()) _ctx.Presenter()->ViewReleased(view);
    view = 0;
}

// Sharing the owner's pointer keeps the record alive even if the owner drops it. The fallback owns
// nothing yet still tests as non-null, which TickBeams needs to recognise a drain.
std::shared_ptr<RuntimeEntitySkillData> ZoneSystem::OwningRecord(IBattleAttacker& owner,
                                                                 RuntimeEntitySkillData& record) {
    for (const auto& r : owner.Skills())
        if (r.get() == &record) return r;
    // A record the owner does not list (tests, scripted casts): the caller keeps it alive.
    return std::shared_ptr<RuntimeEntitySkillData>(std::shared_ptr<RuntimeEntitySkillData>(), &record);
}

// Units dropped by a respawn stay allocated but leave the field; an owner is reached only while
// it is still on the field, else its last known position stands in.
bool ZoneSystem::OwnerPresent(const IBattleAttacker* owner, int ownerId) const {
    // The id is compared as well as the pointer, so an object that now carries another id no
    // longer counts as this owner.
    if (!owner || owner->InstanceId() != ownerId) return false;
    if (owner == _ctx.Hero()) return true;
    for (const MinionEntity* unit : _ctx.Minions())
        if (unit == owner) return true;
    for (const EnemyEntity* e : _ctx.Enemies())
        if (e == owner) return !e->IsDead();
    return false;
}

Engine::Vec2 ZoneSystem::OwnerPosition(SkillZone& z) const {
    // Refreshed on each call while the owner is present, so the stored value is the last one seen.
    if (OwnerPresent(z.Owner, z.OwnerId)) z.OwnerLastPosition = z.Owner->Position();
    return z.OwnerLastPosition;
}

Engine::Vec2 ZoneSystem::OwnerMuzzle(Beam& b) const {
    if (OwnerPresent(b.Owner, b.OwnerId)) b.OwnerLastMuzzle = b.Owner->Muzzle();
    return b.OwnerLastMuzzle;
}

// ---- spawning ---------------------------------------------------------------------------------

int ZoneSystem::SpawnZone(SkillBase& skill, IBattleAttacker& owner, Engine::Vec2 center, float spawnDelay,
                          float duration, float tickInterval, float radius, const ZoneMotion& motion) {
    // The object may come from an earlier life, and AcquireZone clears only its cooldowns. Every
    // other field has to be set here, and a field added to the zone needs a line here too.
    SkillZone& z = AcquireZone();
    z.Record = OwningRecord(owner, skill.Record());
    z.Skill = &skill;
    z.Owner = &owner;
    z.OwnerId = owner.InstanceId();
    z.OwnerLastPosition = owner.Position();
    z.Center = center;
    z.SpawnDelay = spawnDelay;
    z.Duration = duration;
    z.TickInterval = tickInterval;
    z.Radius = radius;
    z.Age = 0.0f;
    z.TickTimer = 0.0f;
    z.Activated = false;
    z.Motion = motion;
    // The stored motion does not keep the template name; the spawn below reads it from the
    // argument.
    z.Motion.ViewTemplate = {};
    z.Periodic = motion.Periodic;
    z.View = 0;
    if (_ctx.Presenter() && !motion.ViewTemplate.empty()) {
        z.View = NewView();
        _ctx.Presenter()->ZoneViewSpawned(z.View, motion.ViewTemplate, center, radius);
    }
    _zones.push_back(&z);
    // 0 when no view was made.
    return z.View;
}

void ZoneSystem::SpawnBeam(IBattleAttacker& owner, Engine::Vec2 origin, float angleDeg, float spinDegPerSec,
                           float length, float thickness, float damage, float knockback, float duration,
                           float tickInterval, int reflections, bool canCritical,
                           const std::vector<Enums::EEffect>* onHitEffect, std::string_view viewTemplate,
                           bool hitOnce) {
    // The beam arrives reset to its defaults, so its record stays empty and TickBeams treats it as
    // a sweep. Nothing is struck until the first step.
    Beam& b = AcquireBeam();
    b.Owner = &owner;
    b.OwnerId = owner.InstanceId();
    b.OwnerLastMuzzle = owner.Muzzle();
    b.Origin = origin;
    b.AngleDeg = angleDeg;
    b.SpinDegPerSec = spinDegPerSec;
    b.Length = length;
    b.Thickness = thickness;
    b.Damage = damage;
    b.Knockback = knockback;
    b.CanCritical = canCritical;
    b.OnHitEffect = onHitEffect;
    b.Reflections = reflections;
    b.Duration = duration;
    b.TickInterval = tickInterval;
    b.HitOnce = hitOnce;
    if (_ctx.Presenter() && !viewTemplate.empty()) {
        b.View = NewView();
        // Views take the beam's angle less 90 degrees, so a beam along +x is sent as -90.
        _ctx.Presenter()->LaserViewSpawned(b.View, viewTemplate, origin, angleDeg - 90.0f, length, thickness);
    }
    _beams.push_back(&b);
}

void ZoneSystem::SpawnDrain(IBattleAttacker& owner, RuntimeEntitySkillData& skill, float damage,
                            float thickness, float knockback, float duration, float tickInterval,
                            bool canCritical, const std::vector<Enums::EEffect>* onHitEffect,
                            std::string_view viewTemplate) {
    const auto type = skill.Data() ? skill.Data()->TargetType() : Enums::ETargetingType::Nearest;
    IBattleTarget* target = _ctx.ResolveTarget(type, owner, skill);
    Beam& b = AcquireBeam();
    b.Owner = &owner;
    b.OwnerId = owner.InstanceId();
    b.OwnerLastMuzzle = owner.Muzzle();
    b.Skill = OwningRecord(owner, skill);
    // Held as a handle and resolved on each step, so the beam never keeps a raw pointer to its
    // target.
    b.LockTarget = _ctx.HandleOf(target);
    b.Origin = owner.Muzzle();
    b.OnHitEffect = onHitEffect;
    b.CanCritical = canCritical;
    b.Thickness = thickness;
    b.Damage = damage;
    b.Knockback = knockback;
    b.Duration = duration;
    b.TickInterval = tickInterval;
    if (_ctx.Presenter() && !viewTemplate.empty()) {
        b.View = NewView();
        // The length starts at 0; TickDrain sends the real end points once it has a target.
        _ctx.Presenter()->LaserViewSpawned(b.View, viewTemplate, b.Origin, -90.0f, 0.0f, thickness);
    }
    _beams.push_back(&b);
}

// ---- hits -------------------------------------------------------------------------------------

void ZoneSystem::ApplyRadialDamage(IBattleAttacker& owner, Engine::Vec2 center, float radius, float damage,
                                   float knockback, bool canCritical,
                                   const std::vector<Enums::EEffect>* onHitEffect, bool isDot,
                                   HitCooldowns* hitCooldown, float now, float cooldownDuration) {
    HitContext hit;
    // One roll serves the whole call: every body hit shares the same critical result and damage.
    hit.IsCritical = _ctx.RollCritical(owner, canCritical, damage);
    hit.Damage = damage;
    hit.IsDot = isDot;
    // ApplyBeamDamage fills this list too, so nothing called from the loop below may start another
    // strike here.
    _found.clear();
    _ctx.Physics().OverlapCircle(center, radius, BattleController::OpposingMask(&owner), _found);
    for (int id : _found) {
        if (id == owner.InstanceId()) continue;
        IBattleTarget* target = _ctx.FindTarget(id);
        if (!target || !target->IsTargetable()) continue;
        // Asked last, so a body that cannot be hit now does not use up its cooldown.
        if (hitCooldown && !hitCooldown->TryStrike(id, now, cooldownDuration)) continue;
        target->Apply(hit);
        _ctx.ApplyKnockback(*target, knockback);
        BattleController::ApplyEffects(*target, onHitEffect);
    }
}

int ZoneSystem::ApplyBeamDamage(IBattleAttacker& owner, Engine::Vec2 origin, Engine::Vec2 direction,
                                float length, float thickness, float damage, float knockback, int reflections,
                                bool canCritical, const std::vector<Enums::EEffect>* onHitEffect,
                                std::vector<int>* persistentHits) {
    // The beam is walked as a row of overlapping circles of radius t, placed t apart. Length 12 at
    // thickness 0.5, if that is above the minimum, tests 24 circles with centres from 0 to 11.5
    // along the beam.
    HitContext hit;
    hit.IsCritical = _ctx.RollCritical(owner, canCritical, damage);
    hit.Damage = damage;
    Engine::Vec2 d = direction.Normalized();
    // The minimum also bounds the number of circles, since each one uses up t of the length.
    const float t = std::max(thickness, MinBeamThickness);
    // A caller's list carries over between calls, so its bodies are struck once in the beam's
    // life; the scratch list limits them to once per call.
    std::vector<int>& hits = persistentHits ? *persistentHits : _beamHits;
    if (!persistentHits) _beamHits.clear();
    const std::uint16_t mask = BattleController::OpposingMask(&owner);
    Engine::Vec2 p = origin;
    float remaining = length;
    int r = reflections;
    int circles = 0;
    while (remaining > 0.0f) {
        ++circles;
        _found.clear();
        _ctx.Physics().OverlapCircle(p, t, mask, _found);
        for (int id : _found) {
            if (id == owner.InstanceId()) continue;
            if (std::find(hits.begin(), hits.end(), id) != hits.end()) continue;
            // Neighbouring circles find the same body, so it is noted at once, even if it then
            // proves untargetable.
            hits.push_back(id);
            IBattleTarget* target = _ctx.FindTarget(id);
            if (!target || !target->IsTargetable()) continue;
            target->Apply(hit);
            _ctx.ApplyKnockback(*target, knockback);
            BattleController::ApplyEffects(*target, onHitEffect);
        }
        p = p + d * t;
        remaining -= t;
        // With no reflections left the walls are ignored and the beam runs straight on.
        if (r <= 0) continue;
        const bool acrossX = Reflect(p.x, d.x, BeamBoundMinX, BeamBoundMaxX);
        const bool acrossY = Reflect(p.y, d.y, BeamBoundMinY, BeamBoundMaxY);
        // A corner crosses both axes but costs a single reflection.
        if (acrossX || acrossY) --r;
    }
    // The number of circles tested, not of bodies hit.
    return circles;
}

// Plain average of the targetable enemies. With none the result is false and the centroid is zero,
// which callers must not use as a position.
bool ZoneSystem::TryGetEnemyCentroid(Engine::Vec2& centroid) const {
    Engine::Vec2 sum;
    int count = 0;
    for (const EnemyEntity* e : _ctx.Enemies()) {
        if (!e || !e->IsTargetable()) continue;
        sum = sum + e->Position();
        ++count;
    }
    centroid = count > 0 ? sum * (1.0f / static_cast<float>(count)) : Engine::Vec2{};
    return count > 0;
}

void ZoneSystem::ReserveTargets(std::size_t bodies) {
    // Remembered so that zones and beams acquired later reserve the same room.
    _bodies = bodies;
    Engine::ReserveAtLeast(_found, bodies);
    Engine::ReserveAtLeast(_beamHits, bodies);
    // A hit-once beam adds each body of the field at most once beyond the ids it holds.
    // Likewise a zone's cooldowns: each body of the field at most once beyond those it holds.
    for (Beam* b : _beams) Engine::ReserveAtLeast(b->HitIds, b->HitIds.size() + bodies);
    // A zone holding 3 cooldowns in a field of 20 gets room for 23.
    for (SkillZone* z : _zones) z->HitCooldown.Reserve(z->HitCooldown.Size() + bodies);
}

// ---- zone step --------------------------------------------------------------------------------

void ZoneSystem::TickZones(float dt) {
    // Backwards, so ending a zone shifts only those already handled, and zones appended by a
    // strike wait for the next step.
    for (std::size_t i = _zones.size(); i-- > 0;) {
        // The list can be shorter by now if a strike led to Clear.
        if (i >= _zones.size()) continue;
        SkillZone& z = *_zones[i];
        if (!z.Activated) {
            z.SpawnDelay -= dt;
            if (z.SpawnDelay > 0.0f) continue;
            z.Activated = true;
            // A zone strikes once on activation unless it is periodic. Age starts counting only on
            // the following step, and a duration of 0 makes this single strike the zone's whole
            // life.
            if (!z.Periodic) z.Skill->ApplyEffect(_ctx, z.Center, z.Radius, *z.Owner);
            if (z.Duration <= 0.0f) EndZone(i);
            continue;
        }
        z.Age += dt;
        MoveZone(z, dt);
        HitZone(z, dt);
        // Checked after the hits, so a tick that falls due on the final step still lands.
        if (z.Duration <= z.Age) EndZone(i);
    }
}

void ZoneSystem::MoveZone(SkillZone& z, float dt) {
    // One kind of motion applies at a time: homing first, then orbiting the owner, then a straight
    // drift. A homing zone without enemies stays where it is.
    const ZoneMotion& m = z.Motion;
    if (m.HomingToCentroid) {
        Engine::Vec2 centroid;
        if (TryGetEnemyCentroid(centroid)) {
            const Engine::Vec2 gap = centroid - z.Center;
            const float dist = gap.Length();
            const float step = m.MoveSpeed * dt;
            // Speed 4 over 0.1 s is a step of 0.4, a fifth of a gap of 2. Within one step the zone
            // snaps to the centroid, which also avoids dividing by a distance of 0.
            z.Center = dist <= step ? centroid : z.Center + gap * (step / dist);
        }
    } else if (m.FollowOwner) {
        z.Motion.AngleDeg += m.AngularSpeedDeg * dt;
        // If the owner has left the field, the zone goes on circling the last known position.
        z.Center = OwnerPosition(z) + Direction(z.Motion.AngleDeg) * m.OrbitRadius;
    } else if (m.AngularSpeedDeg == 0.0f &&
               m.Velocity.x * m.Velocity.x + m.Velocity.y * m.Velocity.y >= 1e-10f) {
        z.Center = z.Center + m.Velocity * dt;
    }
    if (z.View != 0 && _ctx.Presenter()) _ctx.Presenter()->ZoneViewMoved(z.View, z.Center);
}

void ZoneSystem::HitZone(SkillZone& z, float dt) {
    if (z.Periodic) {
        // Periodic zones call the skill on every step and leave the pacing to the cooldowns, with
        // the zone's age as the clock, so each body can have its own rhythm.
        z.Skill->ApplyEffectPeriodic(_ctx, z.Center, z.Radius, *z.Owner, z.HitCooldown, z.Age,
                                     z.TickInterval);
        return;
    }
    z.TickTimer += dt;
    // A long step catches up: interval 0.2 with 0.5 gathered strikes twice and carries about 0.1
    // over. An interval of 0 is shut out, as it would loop forever.
    while (z.TickInterval > 0.0f && z.TickTimer >= z.TickInterval) {
        z.TickTimer -= z.TickInterval;
        z.Skill->ApplyEffect(_ctx, z.Center, z.Radius, *z.Owner);
    }
}

// ---- beam step --------------------------------------------------------------------------------

void ZoneSystem::TickBeams(float dt) {
    for (std::size_t i = _beams.size(); i-- > 0;) {
        if (i >= _beams.size()) continue;
        Beam& b = *_beams[i];
        // Only SpawnDrain sets the record, so its presence selects the drain step.
        if (b.Skill)
            TickDrain(b, dt);
        else
            TickBeam(b, dt);
        if (b.Duration <= b.Age) EndBeam(i);
    }
}

void ZoneSystem::TickBeam(Beam& b, float dt) {
    b.Age += dt;
    // Turned before the view and the strike, so both use the same heading.
    b.AngleDeg += b.SpinDegPerSec * dt;
    if (b.View != 0 && _ctx.Presenter())
        _ctx.Presenter()->LaserViewUpdated(b.View, b.Origin, b.AngleDeg - 90.0f, b.Length, b.Thickness, true);
    const Engine::Vec2 dir = Direction(b.AngleDeg);
    // Such a beam sweeps on every step and ignores the tick interval; HitIds keeps each body to
    // one strike.
    if (b.HitOnce) {
        ApplyBeamDamage(*b.Owner, b.Origin, dir, b.Length, b.Thickness, b.Damage, b.Knockback, b.Reflections,
                        b.CanCritical, b.OnHitEffect, &b.HitIds);
        return;
    }
    b.TickTimer += dt;
    while (b.TickInterval > 0.0f && b.TickTimer >= b.TickInterval) {
        b.TickTimer -= b.TickInterval;
        // Without a lasting list, a body standing in the beam is struck again on each tick.
        ApplyBeamDamage(*b.Owner, b.Origin, dir, b.Length, b.Thickness, b.Damage, b.Knockback, b.Reflections,
                        b.CanCritical, b.OnHitEffect, nullptr);
    }
}

IBattleTarget* ZoneSystem::LockedTarget(const Beam& b) const {
    IBattleTarget* target = _ctx.Resolve(b.LockTarget);
    return target && target->IsTargetable() ? target : nullptr;
}

void ZoneSystem::TickDrain(Beam& b, float dt) {
    b.Age += dt;
    IBattleTarget* target = LockedTarget(b);
    // A drain of an owner that left the field keeps its last lock but finds no new one.
    if (!target && OwnerPresent(b.Owner, b.OwnerId)) {
        const auto type = b.Skill->Data() ? b.Skill->Data()->TargetType() : Enums::ETargetingType::Nearest;
        // Chosen by the same targeting type as at the spawn.
        b.LockTarget = _ctx.HandleOf(_ctx.ResolveTarget(type, *b.Owner, *b.Skill));
        target = LockedTarget(b);
    }
    // The drain keeps ageing while it has no target, but its tick timer stands still. The view is
    // hidden once, and the next lock starts at its target instead of sliding over from the old
    // one.
    if (!target) {
        if (b.View != 0 && b.ViewShown && _ctx.Presenter())
            _ctx.Presenter()->LaserViewUpdated(b.View, b.Origin, -90.0f, 0.0f, b.Thickness, false);
        b.ViewShown = false;
        b.HasSmoothEnd = false;
        return;
    }
    const Engine::Vec2 start = OwnerMuzzle(b);
    const Engine::Vec2 end = target->HitPoint();
    if (!b.HasSmoothEnd) {
        b.SmoothEnd = end;
        b.HasSmoothEnd = true;
    } else {
        // Closes a share of the gap that does not depend on frame rate: two half steps close as
        // much as one whole. With rate times dt at 0.1 the share is about 0.095. Only the drawn
        // end lags; damage goes straight to the locked target.
        const float k = std::clamp(1.0f - std::exp(-BeamSlewRate * dt), 0.0f, 1.0f);
        b.SmoothEnd = b.SmoothEnd + (end - b.SmoothEnd) * k;
    }
    // Stored so that hiding the view later can use the last start point.
    b.Origin = start;
    b.ViewShown = true;
    if (b.View != 0 && _ctx.Presenter()) {
        const Engine::Vec2 gap = b.SmoothEnd - start;
        const float rotation = std::atan2(gap.y, gap.x) / DegToRad - 90.0f;
        _ctx.Presenter()->LaserViewUpdated(b.View, start, rotation, gap.Length(), b.Thickness, true);
    }
    b.TickTimer += dt;
    while (b.TickInterval > 0.0f && b.TickTimer >= b.TickInterval) {
        b.TickTimer -= b.TickInterval;
        ApplyDrainTick(b);
    }
}

void ZoneSystem::ApplyDrainTick(Beam& b) {
    // Looked up again for each tick, since an earlier tick of the same step may have finished the
    // target.
    IBattleTarget* target = LockedTarget(b);
    if (!target) return;
    HitContext hit;
    // A local copy, so the roll cannot change the damage kept for later ticks.
    float damage = b.Damage;
    hit.IsCritical = _ctx.RollCritical(*b.Owner, b.CanCritical, damage);
    hit.Damage = damage;
    target->Apply(hit);
    _ctx.ApplyKnockback(*target, b.Knockback);
    BattleController::ApplyEffects(*target, b.OnHitEffect);
}

} // namespace Brimhold
