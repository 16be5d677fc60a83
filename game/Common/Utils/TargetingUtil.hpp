#pragma once
#include "core/Vec2.hpp"
#include <span>

namespace Brimhold {

class IBattleAttacker;
class IBattleTarget;
class RuntimeEntitySkillData;
class TargetingPresetData;

// Target choice: a weighted score over the candidates in range. The first of equal scores wins.
class TargetingUtil {
public:
    TargetingUtil() = delete;

    // current: the record's resolved current target (for the sticky term), or null.
    static IBattleTarget* SelectBestTarget(const IBattleAttacker& attacker,
                                           std::span<IBattleTarget* const> targets,
                                           const RuntimeEntitySkillData& skill, const TargetingPresetData& w,
                                           const IBattleTarget* current);
    static float GetTotalScore(Engine::Vec2 attacker, const IBattleTarget& target, float range, float damage,
                               const IBattleTarget* current, Engine::Vec2 centroid, float maxCentroidDist,
                               float maxAge, const TargetingPresetData& w);
    static float GetTierBonus(const IBattleTarget& target);
    static float GetProximityFalloff(Engine::Vec2 attacker, Engine::Vec2 target, float range);
    static float GetFinishability(const IBattleTarget& target, float damage);
    static float GetStickyBonus(const IBattleTarget& target, const IBattleTarget* current);
    static float GetOverkillPenalty(const IBattleTarget& target);
    static float GetClusterBonus(Engine::Vec2 target, Engine::Vec2 centroid, float maxCentroidDist);
    static float GetAgeBonus(const IBattleTarget& target, float maxAge);
    static float GetRandomBonus();
};

} // namespace Brimhold
