/*
 * Rates equipment in two separate ways. The sell check compares combat power from LoadoutSystem
 * and uses no stat weights. The scores instead read the main stat types of the item's slot from
 * the tables and split its stats into main and special ones, so each stat counts on one side only.
 */
#include "Common/Utils/EquipmentEvaluator.hpp"
#include "Common/Utils/StatUtil.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EquipmentSlotData.hpp"
#include "Core/Table/Data/EquipmentStatData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentSlotTable.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include <algorithm>

namespace Brimhold {

using Enums::EEquipmentSlotType;
using Enums::EStatType;

bool EquipmentEvaluator::ShouldConfirmSell(const RuntimeEquipmentData& target,
                                           const RuntimeEquipmentData& equipped) {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    // The order matters: only a target stronger than the equipped item asks for confirmation.
    // Powers of 120.5 and 119 differ by 1.5 and confirm; an equal or weaker target does not.
    return loadout.EvaluateCombatPower(target) - loadout.EvaluateCombatPower(equipped) >= 1.0f;
}

float EquipmentEvaluator::GetStatWeight(EStatType stat) {
    switch (stat) {
    case EStatType::AttackDamage: return 1.0f;
    case EStatType::Health: return 0.35f;
    case EStatType::Armor: return 0.25f;
    case EStatType::AttackSpeed: return 0.8f;
    case EStatType::CritChance: return 0.7f;
    case EStatType::CritDamage: return 0.45f;
    case EStatType::SkillDamage: return 0.5f;
    case EStatType::SkillCooldown: return 0.6f;
    case EStatType::UnitDamage: return 0.5f;
    // CoinBonus, for example, has no case above and so weighs as much as AttackDamage.
    default: return DefaultWeight;
    }
}

// Gives an empty list when a table or the slot's row is missing. The core score is then 0 and all
// of the item's stats count as special.
std::vector<EStatType> EquipmentEvaluator::GetMainStatTypes(EEquipmentSlotType slot) {
    const auto& tables = SystemRegistry::Get<TableSystem>();
    const auto* slots = tables.GetTable<EquipmentSlotTable>();
    const auto* stats = tables.GetTable<EquipmentStatTable>();
    const EquipmentSlotData* row = slots ? slots->GetData(static_cast<int>(slot)) : nullptr;
    std::vector<EStatType> types;
    if (!row || !stats) return types;
    // Ids without a stat row are skipped. A type listed twice does no harm, since callers only
    // test membership.
    for (int id : row->MainStat())
        if (const EquipmentStatData* stat = stats->GetData(id)) types.push_back(stat->StatType());
    return types;
}

bool EquipmentEvaluator::IsMainStat(const std::vector<EStatType>& mainTypes, EStatType stat) {
    return std::find(mainTypes.begin(), mainTypes.end(), stat) != mainTypes.end();
}

float EquipmentEvaluator::GetCoreStatScore(const RuntimeEquipmentData& item) {
    const auto mainTypes = GetMainStatTypes(item.SlotType());
    float score = 0.0f;
    for (const StatEntry& stat : item.Stats())
        if (IsMainStat(mainTypes, stat.StatType))
            score += GetStatWeight(stat.StatType) * StatUtil::GetDisplayValue(stat, item.Rarity());
    // With AttackDamage and Health as main types and shown values of 100 and 200, the score is 100
    // + 0.35 x 200 = 170.
    return score;
}

int EquipmentEvaluator::GetSpecialOptionCount(const RuntimeEquipmentData& item) {
    const auto mainTypes = GetMainStatTypes(item.SlotType());
    return static_cast<int>(std::count_if(item.Stats().begin(), item.Stats().end(), [&](const StatEntry& s) {
        return !IsMainStat(mainTypes, s.StatType);
    }));
}

// Adds weights only, ignoring how high each stat rolled: AttackSpeed and CritChance as special
// stats give 0.8 + 0.7 = 1.5.
float EquipmentEvaluator::GetSpecialOptionValue(const RuntimeEquipmentData& item) {
    const auto mainTypes = GetMainStatTypes(item.SlotType());
    float value = 0.0f;
    for (const StatEntry& stat : item.Stats())
        if (!IsMainStat(mainTypes, stat.StatType)) value += GetStatWeight(stat.StatType);
    return value;
}

} // namespace Brimhold
