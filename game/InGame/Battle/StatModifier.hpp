#pragma once
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/EStatType.hpp"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Brimhold {

// A character's stat values: a base provider plus flat (Add) and fractional (Multiple) sums
// per stat. Modifiers chain (hero config -> equipment -> battle changes): the base is read
// anew on every GetStat, so a link's change shows through the whole chain at once.
class StatModifier {
public:
    using BaseProvider = std::function<float(Enums::EStatType)>;

    // No base: every base value reads 0.
    StatModifier() = default;
    explicit StatModifier(BaseProvider base);
    // Over another modifier, whose GetStat is the base; the parent is kept alive by the child.
    explicit StatModifier(std::shared_ptr<const StatModifier> parent);

    // Adds to the (stat, kind) sum; a negative value takes an earlier addition back.
    void Add(Enums::EStatType stat, Enums::EModifierType mod, float value);
    // Drops every sum; the base stays.
    void Clear();
    // max(0, max(0, base + flat) * (1 + fractions)).
    float GetStat(Enums::EStatType stat) const;

private:
    static constexpr int StatCount = static_cast<int>(Enums::EStatType::KnockbackRegistance) + 1;
    static constexpr int KindCount = static_cast<int>(Enums::EModifierType::Multiple) + 1;

    static std::uint64_t Key(Enums::EStatType stat, Enums::EModifierType mod);
    // The slot of a known (stat, kind), or -1 for a number outside the enums.
    static int Slot(Enums::EStatType stat, Enums::EModifierType mod);
    float Sum(Enums::EStatType stat, Enums::EModifierType mod) const;

    BaseProvider _base;
    // 32-bit sums, added in call order: screens and battle read the same rounded values. Known
    // pairs live in place so a status effect's change in the fight never allocates.
    std::array<float, StatCount * KindCount> _sum{};
    std::unordered_map<std::uint64_t, float> _otherSum;
};

} // namespace Brimhold
