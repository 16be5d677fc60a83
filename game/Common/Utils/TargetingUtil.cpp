/*
 * Picks the best battle target by scoring each targetable candidate. SelectBestTarget first
 * gathers group figures, the centroid, the greatest distance from it and the greatest age, because
 * the cluster and age terms are relative to the whole group. GetTotalScore then combines factors
 * between 0 and 1 with the preset's weights. Null and untargetable entries are skipped in each
 * pass, so they affect neither the group figures nor the choice.
 */
#include "Common/Utils/TargetingUtil.hpp"
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Data/TargetingPresetData.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>
#include <limits>

namespace Brimhold {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

IBattleTarget* TargetingUtil::SelectBestTarget(const IBattleAttacker& attacker,
                                               std::span<IBattleTarget* const> targets,
                                               const RuntimeEntitySkillData& skill,
                                               const TargetingPresetData& w, const IBattleTarget* current) {
    // A missing stat is replaced by 0.001, which keeps the fallback range positive for the
    // proximity division.
    const float damage = skill.Stat().Damage ? skill.Stat().Damage() : 0.001f;
    const float range = skill.Stat().Range ? skill.Stat().Range() : 0.001f;
    Engine::Vec2 sum;
    int k = 0;
    float maxAge = 0.0f;
    for (const IBattleTarget* t : targets) {
        if (!t || !t->IsTargetable()) continue;
        sum += t->Position();
        ++k;
        maxAge = std::max(maxAge, t->Age());
    }
    // Leaving here keeps the centroid from being divided by a zero count.
    if (k == 0) return nullptr;
    const Engine::Vec2 centroid = sum / static_cast<float>(k);
    // This needs its own pass, since distances can be measured only once the centroid is known.
    float maxCentroidDist = 0.0f;
    for (const IBattleTarget* t : targets)
        if (t && t->IsTargetable())
            maxCentroidDist = std::max(maxCentroidDist, Engine::Vec2::Distance(t->Position(), centroid));
    IBattleTarget* best = nullptr;
    // Starting at negative infinity lets a target win even when the overkill term makes its score
    // negative.
    float bestScore = -std::numeric_limits<float>::infinity();
    const Engine::Vec2 from = attacker.Position();
    for (IBattleTarget* t : targets) {
        if (!t || !t->IsTargetable()) continue;
        const float score =
            GetTotalScore(from, *t, range, damage, current, centroid, maxCentroidDist, maxAge, w);
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    return best;
}

float TargetingUtil::GetTotalScore(Engine::Vec2 attacker, const IBattleTarget& target, float range,
                                   float damage, const IBattleTarget* current, Engine::Vec2 centroid,
                                   float maxCentroidDist, float maxAge, const TargetingPresetData& w) {
    const Engine::Vec2 position = target.Position();
    // Overkill is the one term subtracted; the others add to the score. The random term takes a
    // draw for every scored target, even when its weight is 0, so the number of candidates affects
    // the shared generator's sequence.
    return GetProximityFalloff(attacker, position, range) * w.Proximity() +
           GetTierBonus(target) * static_cast<float>(w.Tier()) +
           GetFinishability(target, damage) * w.Finishability() +
           GetStickyBonus(target, current) * w.Sticky() - GetOverkillPenalty(target) * w.Overkill() +
           GetClusterBonus(position, centroid, maxCentroidDist) * static_cast<float>(w.Cluster()) +
           GetAgeBonus(target, maxAge) * w.Age() + GetRandomBonus() * static_cast<float>(w.Random());
}

float TargetingUtil::GetTierBonus(const IBattleTarget& target) {
    const EnemyEntity* enemy = target.AsEnemy();
    if (!enemy) return 0.5f; // not an enemy: counts as normal
    switch (enemy->Data().Data().Type()) {
    case Enums::EEnemyType::normal: return 0.5f;
    case Enums::EEnemyType::elite: return 0.7f;
    case Enums::EEnemyType::boss: return 1.0f;
    }
    // Reached only by a type outside the three cases, which earns no tier bonus.
    return 0.0f;
}

float TargetingUtil::GetProximityFalloff(Engine::Vec2 attacker, Engine::Vec2 target, float range) {
    // Falls linearly with distance: 3 units away at range 10 gives 0.7, and anything at or beyond
    // the range gives 0.
    if (range <= 0.0f) return 0.0f;
    return Clamp01(1.0f - Engine::Vec2::Distance(attacker, target) / range);
}

float TargetingUtil::GetFinishability(const IBattleTarget& target, float damage) {
    // The share of remaining health one hit removes: damage 30 against 120 gives 0.25, and 30 or
    // less gives the full 1. The health test also avoids dividing by zero.
    return target.Hp() <= 0.0f ? 0.0f : Clamp01(damage / target.Hp());
}

float TargetingUtil::GetStickyBonus(const IBattleTarget& target, const IBattleTarget* current) {
    // Compares identity, not content; a null current matches no target.
    return &target == current ? 1.0f : 0.0f;
}

float TargetingUtil::GetOverkillPenalty(const IBattleTarget& target) {
    // Damage already pending counts against the target: 50 pending on 200 health gives 0.25. A
    // target without health takes the full penalty.
    return target.Hp() <= 0.0f ? 1.0f : Clamp01(target.PendingDamage() / target.Hp());
}

float TargetingUtil::GetClusterBonus(Engine::Vec2 target, Engine::Vec2 centroid, float maxCentroidDist) {
    // A zero maximum means the candidates all sit on the centroid, as a lone target does, so each
    // gets the full bonus.
    if (maxCentroidDist <= 0.0f) return 1.0f;
    return Clamp01(1.0f - Engine::Vec2::Distance(target, centroid) / maxCentroidDist);
}

float TargetingUtil::GetAgeBonus(const IBattleTarget& target, float maxAge) {
    // The oldest candidate gets 1 and the rest their share of its age: age 2 against a maximum of
    // 8 gives 0.25.
    return maxAge <= 0.0f ? 0.0f : Clamp01(target.Age() / maxAge);
}

float TargetingUtil::GetRandomBonus() { return RandomUtil::GetValue(0.0f, 1.0f); }

} // namespace Brimhold
