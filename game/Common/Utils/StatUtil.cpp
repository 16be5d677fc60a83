/*
 * Rolls equipment stat values, scales them by rarity for display and compares them. A roll picks
 * its growth rule from the stat row, takes a uniform draw and passes through Finite before it is
 * returned. The relative rule also looks up the item worn in the slot, falling back on the hero
 * config. Comparison against another item works on displayed values, so a difference lost in
 * rounding counts as equal.
 */
#include "Common/Utils/StatUtil.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EquipmentStatData.hpp"
#include "Core/Table/Data/RarityData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Brimhold {

using Enums::EEquipmentSlotType;
using Enums::EModifierType;
using Enums::ERarityType;
using Enums::EStatType;

namespace {

// Interpolates the row's random range: r = 0 gives RandomMin and r = 1 gives RandomMax.
float Roll(const EquipmentStatData& row, float r) {
    return row.RandomMin() + (row.RandomMax() - row.RandomMin()) * r;
}

} // namespace

float StatUtil::GetValue(const EquipmentStatData& row, int level, EEquipmentSlotType slotType) {
    switch (row.GrowthType()) {
    case 0: return Finite(Linear(row, level, RandomUtil::DrawUnit()), row);
    case 2: return Finite(Exponential(row, level, RandomUtil::DrawUnit()), row);
    case 1: {
        const float s = RelativeBase(row, level, slotType);
        return Finite(Relative(row, level, s, RandomUtil::DrawUnit()), row);
    }
    default: return 0.0f;
    }
}

float StatUtil::Linear(const EquipmentStatData& row, int level, float r) {
    const float l = static_cast<float>(level);
    // Growth adds a fixed share of the base per level: base 10, LevelValue 0.1 and level 5 give 15
    // before the random factor.
    return row.BaseValue() * (1.0f + row.LevelValue() * l) * Roll(row, r);
}

float StatUtil::Exponential(const EquipmentStatData& row, int level, float r) {
    // Level 1 gives power 0, so the base is unscaled there; base 10 with LevelValue 2 at level 4
    // gives 10 * 8 = 80 before the random factor. Subtracting in double avoids integer overflow at
    // the lowest level value.
    const float power = static_cast<float>(static_cast<double>(level) - 1.0);
    return row.BaseValue() * std::pow(row.LevelValue(), power) * Roll(row, r);
}

float StatUtil::Relative(const EquipmentStatData& row, int level, float s, float r) {
    const float l = static_cast<float>(std::max(level, 1));
    // The lower factor is -1 at level 1, 0 at level 2 and 0.5 at level 4, so low levels roll over
    // a wider range. A negative bound is replaced by 0.01, while a bound of exactly 0 stays.
    float lo = row.RandomMin() * (1.0f - 2.0f / l) * s;
    if (lo < 0.0f) lo = 0.01f;
    // The upper factor shrinks from 1.05 at level 1 towards 1. With s = 100, both random limits 1
    // and level 4, the roll runs from 50 to 101.25.
    const float hi = row.RandomMax() * (1.0f + 0.05f / l) * s;
    return lo + r * (hi - lo);
}

float StatUtil::RelativeBase(const EquipmentStatData& row, int level, EEquipmentSlotType slotType) {
    const float s = GetSameSlotSameStatValue(slotType, row.StatType(), row.ModifierType());
    // A worn value of zero or below counts as no reference, so the hero's configured stat plus the
    // item level is used instead. Without a config the level alone is the base.
    if (s > 0.0f) return s;
    const auto config = SystemRegistry::Get<ConfigSystem>().Get<HeroConfig>();
    const float base = config ? config->Modifier()->GetStat(row.StatType()) : 0.0f;
    return base + static_cast<float>(level);
}

float StatUtil::Finite(float value, const EquipmentStatData& row) {
    if (std::isfinite(value)) return value;
    // A save file takes only finite numbers; an overflowing growth rule is data to fix.
    Engine::Log::Warning("[StatUtil] stat row " + std::to_string(row.Id()) + " rolled a non-finite value");
    // NaN must be caught before the sign test, because it fails every ordering comparison and
    // would otherwise become the lowest float. Infinities become the largest finite value of their
    // sign.
    if (std::isnan(value)) return 0.0f;
    return value > 0.0f ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
}

float StatUtil::GetRarityValue(ERarityType rarity) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<RarityTable>();
    const RarityData* row = table ? table->GetData(static_cast<int>(rarity)) : nullptr;
    return row ? row->RarityValue() : 0.0f;
}

float StatUtil::GetSameSlotSameStatValue(EEquipmentSlotType slotType, EStatType statType,
                                         EModifierType modifierType) {
    int instanceId = 0;
    // Two lookups lead to the stats: the slot gives an instance id, and the id gives the item.
    // Either one failing yields 0, which RelativeBase treats as no reference.
    if (!SystemRegistry::Get<LoadoutSystem>().TryGet(slotType, instanceId)) return 0.0f;
    const auto item = SystemRegistry::Get<EquipmentSystem>().Get(instanceId);
    if (!item) return 0.0f;
    for (const StatEntry& stat : item->Stats())
        if (stat.StatType == statType && stat.ModifierType == modifierType) return stat.Value;
    return 0.0f;
}

float StatUtil::GetDisplayValue(const StatEntry& stat, ERarityType rarity) {
    // With rarity value 1.5, a stored percentage of 0.25 becomes 37.5 and shows as 38.
    float x = GetRarityValue(rarity) * stat.Value;
    if (stat.IsPercent) x *= 100.0f;
    const float y = std::round(x);
    // Negative zero also equals 0 here, so -0.2 rounds to -0 and still shows as -0.01; the sign
    // comes from the unrounded x.
    if (y == 0.0f && x != 0.0f) return std::copysign(0.01f, x);
    return y;
}

int StatUtil::CompareStat(const StatEntry& stat, const StatEntry& compareTo) {
    if (stat.StatType != compareTo.StatType || stat.ModifierType != compareTo.ModifierType) return 0;
    if (stat.Value == compareTo.Value) return 0;
    return stat.Value < compareTo.Value ? -1 : 1;
}

int StatUtil::CompareStat(const StatEntry& stat, ERarityType rarity, const RuntimeEquipmentData* other) {
    if (!other) return 0;
    const float v = GetDisplayValue(stat, rarity);
    for (const StatEntry& entry : other->Stats()) {
        if (entry.StatType != stat.StatType || entry.ModifierType != stat.ModifierType) continue;
        // Each side uses its own item's rarity, so 10 at rarity value 1.5 beats 12 at rarity value
        // 1, shown as 15 against 12. The first matching entry settles the result.
        const float w = GetDisplayValue(entry, other->Rarity());
        if (v == w) return 0;
        return v < w ? -1 : 1;
    }
    if (v < 0.0f) return -1;
    return v > 0.0f ? 1 : 0;
}

} // namespace Brimhold
