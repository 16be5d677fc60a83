#pragma once
#include "Common/Enums/EEffect.hpp"
#include "core/Vec2.hpp"
#include <string_view>
#include <vector>

namespace Brimhold {

class BattleController;
class HitCooldowns;
class IBattleAttacker;
class IBattleTarget;
class ProjectileData;
class RuntimeEntitySkillData;

// The behaviour of one attack record: it finds the target and, when the attack cycle fires it,
// asks the battle world for projectiles (or zones and beams). It keeps no state of its own
// beyond the record, which owns it.
class SkillBase {
public:
    explicit SkillBase(RuntimeEntitySkillData& data) : _data(data) {}
    virtual ~SkillBase() = default;

    // Searches the target again; true when the record's target is present and targetable.
    virtual bool HasTarget(BattleController& ctx, IBattleAttacker& owner);
    virtual void Fire(BattleController& ctx, IBattleAttacker& owner) = 0;
    // Zone callbacks: one radial hit at the zone's centre.
    virtual void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                             IBattleAttacker& owner) = 0;
    virtual void ApplyEffectPeriodic(BattleController& ctx, Engine::Vec2 center, float radius,
                                     IBattleAttacker& owner, HitCooldowns& hitCooldown, float now,
                                     float interval);

    RuntimeEntitySkillData& Record() const { return _data; }

protected:
    virtual void FindTarget(BattleController& ctx, IBattleAttacker& owner);

    static bool HasSplash(const std::vector<Enums::EEffect>* effects);
    float SplashRadius() const;
    static Engine::Vec2 AngleToDir(float deg);
    // The live damage, 0.001 without a provider.
    float Damage() const;
    // max(1, Arg1).
    int Count() const;
    const ProjectileData* ProjectileRow() const;
    const ProjectileData* ProjectileRow(int id) const;
    // The row's view template path (empty without a row); it lives as long as the tables.
    std::string_view ViewTemplate() const;
    bool CanCritical() const;
    const std::vector<Enums::EEffect>* OnHitEffect() const;

    RuntimeEntitySkillData& _data;
};

} // namespace Brimhold
