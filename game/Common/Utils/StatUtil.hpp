#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EStatType.hpp"
#include "Models/RuntimeData/StatEntry.hpp"

namespace Brimhold {

class EquipmentStatData;
class RuntimeEquipmentData;

// The stat arithmetic of equipment: rolling a value from its stat row, the number shown to the
// player, and how two stats compare. Stored values are raw rolls; the rarity factor is applied
// only when a stat is used or shown.
class StatUtil {
public:
    StatUtil() = delete;

    // One roll by the row's GrowthType: 0 linear and 2 exponential in the item level, 1 around
    // the value worn in the slot; any other type gives 0 without a draw. Always finite.
    static float GetValue(const EquipmentStatData& row, int level, Enums::EEquipmentSlotType slotType);
    // The RarityValue of the rarity's row; 0 when the row is missing.
    static float GetRarityValue(Enums::ERarityType rarity);
    // The stored value of the first stat of that type and kind on the item in the slot; 0 when the
    // slot is empty or the item has no such stat.
    static float GetSameSlotSameStatValue(Enums::EEquipmentSlotType slotType, Enums::EStatType statType,
                                          Enums::EModifierType modifierType);
    // Rarity value x stored value (x 100 for a percentage), rounded half away from zero; a value
    // that rounds to 0 without being 0 shows as 0.01 with its sign.
    static float GetDisplayValue(const StatEntry& stat, Enums::ERarityType rarity);
    // 0 unless both are the same stat and kind with different values; then -1 when stat is lower.
    static int CompareStat(const StatEntry& stat, const StatEntry& compareTo);
    // How the stat compares, shown, with the first same stat on the other item; against an item
    // without it, the sign of the shown value; against no item, 0.
    static int CompareStat(const StatEntry& stat, Enums::ERarityType rarity,
                           const RuntimeEquipmentData* other);

    // The growth rules themselves, for a given uniform draw r in [0, 1].
    static float Linear(const EquipmentStatData& row, int level, float r);
    static float Exponential(const EquipmentStatData& row, int level, float r);
    // s: the value the roll is relative to. Levels below 1 count as 1 in the range factors, so
    // a level-0 item rolls like a level-1 one instead of dividing by zero.
    static float Relative(const EquipmentStatData& row, int level, float s, float r);

private:
    static float RelativeBase(const EquipmentStatData& row, int level, Enums::EEquipmentSlotType slotType);
    static float Finite(float value, const EquipmentStatData& row);
};

} // namespace Brimhold
