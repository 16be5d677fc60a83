#pragma once
#include "Common/Enums/EEffect.hpp"
#include "InGame/Battle/EntityHandle.hpp"
#include "InGame/Battle/HitCooldowns.hpp"
#include "core/Vec2.hpp"
#include <memory>
#include <string_view>
#include <vector>

namespace Brimhold {

class BattleController;
class IBattleAttacker;
class IBattleTarget;
class RuntimeEntitySkillData;
class SkillBase;

// Optional motion and look of a ground zone; the defaults give a still zone without a view.
struct ZoneMotion {
    bool FollowOwner = false;
    float OrbitRadius = 0.0f;
    float AngularSpeedDeg = 0.0f;
    float AngleDeg = 0.0f;
    Engine::Vec2 Velocity;
    std::string_view ViewTemplate;
    bool Periodic = false;
    bool HomingToCentroid = false;
    float MoveSpeed = 0.0f;
};

// The battle world's lasting area hits: ground zones (land after a delay, hit once or on a tick,
// may move), beams (a band from a fixed origin that may spin) and drains (a beam locked on one
// target). Records are pooled and their scratch sets reused, so a warm fight allocates nothing.
class ZoneSystem {
public:
    static constexpr float BeamSlewRate = 18.0f;
    static constexpr float BeamBoundMinX = -4.5f;
    static constexpr float BeamBoundMaxX = 4.5f;
    static constexpr float BeamBoundMinY = -2.4f;
    static constexpr float BeamBoundMaxY = 6.2f;
    static constexpr float MinBeamThickness = 0.05f;

    struct SkillZone {
        // The record keeps the behaviour alive while the zone lasts.
        std::shared_ptr<RuntimeEntitySkillData> Record;
        SkillBase* Skill = nullptr;
        IBattleAttacker* Owner = nullptr;
        int OwnerId = 0;
        Engine::Vec2 OwnerLastPosition;
        Engine::Vec2 Center;
        float SpawnDelay = 0.0f, Duration = 0.0f, TickInterval = 0.0f, Radius = 0.0f;
        float Age = 0.0f, TickTimer = 0.0f;
        bool Activated = false;
        ZoneMotion Motion;
        int View = 0;
        bool Periodic = false;
        HitCooldowns HitCooldown;
    };

    struct Beam {
        IBattleAttacker* Owner = nullptr;
        int OwnerId = 0;
        Engine::Vec2 OwnerLastMuzzle;
        Engine::Vec2 Origin;
        float AngleDeg = 0.0f, SpinDegPerSec = 0.0f, Length = 0.0f, Thickness = 0.0f, Damage = 0.0f,
              Knockback = 0.0f;
        bool CanCritical = false;
        const std::vector<Enums::EEffect>* OnHitEffect = nullptr;
        int Reflections = 0;
        float Duration = 0.0f, TickInterval = 0.0f, Age = 0.0f, TickTimer = 0.0f;
        int View = 0;
        bool HitOnce = false;
        std::vector<int> HitIds;
        EntityHandle LockTarget;
        // Set only for a drain.
        std::shared_ptr<RuntimeEntitySkillData> Skill;
        Engine::Vec2 SmoothEnd;
        bool HasSmoothEnd = false;
        bool ViewShown = true;
    };

    explicit ZoneSystem(BattleController& ctx) : _ctx(ctx) {}

    // Returns the zone's view id (0: none).
    int SpawnZone(SkillBase& skill, IBattleAttacker& owner, Engine::Vec2 center, float spawnDelay,
                  float duration, float tickInterval, float radius, const ZoneMotion& motion = {});
    void SpawnBeam(IBattleAttacker& owner, Engine::Vec2 origin, float angleDeg, float spinDegPerSec,
                   float length, float thickness, float damage, float knockback, float duration,
                   float tickInterval, int reflections, bool canCritical,
                   const std::vector<Enums::EEffect>* onHitEffect, std::string_view viewTemplate,
                   bool hitOnce);
    void SpawnDrain(IBattleAttacker& owner, RuntimeEntitySkillData& skill, float damage, float thickness,
                    float knockback, float duration, float tickInterval, bool canCritical,
                    const std::vector<Enums::EEffect>* onHitEffect, std::string_view viewTemplate);

    // One critical roll for the whole call; with a cooldown map each target is hit at most once
    // per cooldownDuration of `now`.
    void ApplyRadialDamage(IBattleAttacker& owner, Engine::Vec2 center, float radius, float damage,
                           float knockback, bool canCritical, const std::vector<Enums::EEffect>* onHitEffect,
                           bool isDot, HitCooldowns* hitCooldown = nullptr, float now = 0.0f,
                           float cooldownDuration = 0.0f);
    // Sweeps the band with overlapping circles; returns how many circles it queried.
    int ApplyBeamDamage(IBattleAttacker& owner, Engine::Vec2 origin, Engine::Vec2 direction, float length,
                        float thickness, float damage, float knockback, int reflections, bool canCritical,
                        const std::vector<Enums::EEffect>* onHitEffect, std::vector<int>* persistentHits);
    bool TryGetEnemyCentroid(Engine::Vec2& centroid) const;

    // Steps 3 and 4 of the battle step.
    void TickZones(float dt);
    void TickBeams(float dt);
    // The query lists can hold every body of the field (the world calls it as bodies are added).
    void ReserveTargets(std::size_t bodies);
    // The world ends or a run fails: every record leaves without a further hit.
    void Clear();

    const std::vector<SkillZone*>& Zones() const { return _zones; }
    const std::vector<Beam*>& Beams() const { return _beams; }

private:
    SkillZone& AcquireZone();
    Beam& AcquireBeam();
    void EndZone(std::size_t index);
    void EndBeam(std::size_t index);
    void MoveZone(SkillZone& z, float dt);
    void HitZone(SkillZone& z, float dt);
    void TickBeam(Beam& b, float dt);
    void TickDrain(Beam& b, float dt);
    void ApplyDrainTick(Beam& b);
    IBattleTarget* LockedTarget(const Beam& b) const;
    bool OwnerPresent(const IBattleAttacker* owner, int ownerId) const;
    Engine::Vec2 OwnerPosition(SkillZone& z) const;
    Engine::Vec2 OwnerMuzzle(Beam& b) const;
    int NewView();
    void ReleaseView(int& view);
    static std::shared_ptr<RuntimeEntitySkillData> OwningRecord(IBattleAttacker& owner,
                                                                RuntimeEntitySkillData& record);

    BattleController& _ctx;
    std::vector<SkillZone*> _zones;
    std::vector<Beam*> _beams;
    std::vector<std::unique_ptr<SkillZone>> _zoneStore;
    std::vector<std::unique_ptr<Beam>> _beamStore;
    std::vector<SkillZone*> _zonePool;
    std::vector<Beam*> _beamPool;
    std::vector<int> _beamHits;
    std::vector<int> _found;
    std::size_t _bodies = 0; // bodies on the field, as the world last reported
    int _nextView = 1;
};

} // namespace Brimhold
