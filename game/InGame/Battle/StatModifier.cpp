/*
 * Sums flat and fractional changes per stat and applies them to a base value fetched on demand.
 * Pairs within the enum ranges go to a fixed array, others to a map, and Sum hides which one was
 * used.
 */
#include "InGame/Battle/StatModifier.hpp"
#include <algorithm>

namespace Brimhold {

using Enums::EModifierType;
using Enums::EStatType;

StatModifier::StatModifier(BaseProvider base) : _base(std::move(base)) {}

StatModifier::StatModifier(std::shared_ptr<const StatModifier> parent) {
    if (parent) _base = [parent = std::move(parent)](EStatType stat) { return parent->GetStat(stat); };
}

// Stat in the upper half, kind in the lower. The unsigned 32-bit casts keep a negative kind from
// spreading into the stat's bits.
std::uint64_t StatModifier::Key(EStatType stat, EModifierType mod) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(stat)) << 32) |
           static_cast<std::uint32_t>(mod);
}

int StatModifier::Slot(EStatType stat, EModifierType mod) {
    const int s = static_cast<int>(stat), m = static_cast<int>(mod);
    if (s < 0 || s >= StatCount || m < 0 || m >= KindCount) return -1;
    return s * KindCount + m;
}

void StatModifier::Add(EStatType stat, EModifierType mod, float value) {
    const int slot = Slot(stat, mod);
    if (slot >= 0)
        _sum[static_cast<std::size_t>(slot)] += value;
    else
        _otherSum[Key(stat, mod)] += value;
}

void StatModifier::Clear() {
    _sum.fill(0.0f);
    _otherSum.clear();
}

float StatModifier::Sum(EStatType stat, EModifierType mod) const {
    const int slot = Slot(stat, mod);
    if (slot >= 0) return _sum[static_cast<std::size_t>(slot)];
    // A lookup that does not insert, so reading leaves the map unchanged.
    auto it = _otherSum.find(Key(stat, mod));
    return it == _otherSum.end() ? 0.0f : it->second;
}

float StatModifier::GetStat(EStatType stat) const {
    const float base = _base ? _base(stat) : 0.0f;
    const float flat = Sum(stat, EModifierType::Add);
    const float fraction = Sum(stat, EModifierType::Multiple);
    // Base 100, flat 20 and fraction 0.5 give 180. The inner clamp stops a negative sum and a
    // negative factor from multiplying into a positive stat.
    return std::max(0.0f, std::max(0.0f, base + flat) * (1.0f + fraction));
}

} // namespace Brimhold
