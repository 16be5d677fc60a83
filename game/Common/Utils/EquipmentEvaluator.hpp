#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/EStatType.hpp"
#include <vector>

namespace Brimhold {

class RuntimeEquipmentData;

// Judges equipment for the compare screen. ShouldConfirmSell is what the game uses; the scores
// below rate an item by weighted stats for tools and tuning.
class EquipmentEvaluator {
public:
    EquipmentEvaluator() = delete;

    static constexpr float DefaultWeight = 1.0f;
    // Tuning thresholds kept with the scores; nothing reads them yet.
    static constexpr int ConfirmSpecialOptionCount = 2;
    static constexpr int ConfirmRarityGap = 2;
    static constexpr float CoreScoreHigherRatio = 1.05f;
    static constexpr float CoreScoreSimilarRatio = 0.95f;

    // Selling target would give up at least one point of combat power against keeping equipped
    // (each evaluated as if worn in its slot).
    static bool ShouldConfirmSell(const RuntimeEquipmentData& target, const RuntimeEquipmentData& equipped);

    // AttackDamage 1, Health 0.35, Armor 0.25, AttackSpeed 0.8, CritChance 0.7, CritDamage 0.45,
    // SkillDamage 0.5, SkillCooldown 0.6, UnitDamage 0.5; any other stat DefaultWeight.
    static float GetStatWeight(Enums::EStatType stat);
    // The stat types of the slot row's main stats (read from the table; rows never change).
    static std::vector<Enums::EStatType> GetMainStatTypes(Enums::EEquipmentSlotType slot);
    // Sum of weight x shown value over the item's main-type stats.
    static float GetCoreStatScore(const RuntimeEquipmentData& item);
    // The item's stats whose type is not a main stat type of its slot: how many, and their weights.
    static int GetSpecialOptionCount(const RuntimeEquipmentData& item);
    static float GetSpecialOptionValue(const RuntimeEquipmentData& item);

private:
    static bool IsMainStat(const std::vector<Enums::EStatType>& mainTypes, Enums::EStatType stat);
};

} // namespace Brimhold
