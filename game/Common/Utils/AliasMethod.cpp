/*
 * Turns integer weights into two parallel columns, then draws an index from them at constant cost.
 * BuildColumns scales the weights to an average of 1 and fills each column below 1 from one that
 * has at least 1. SampleColumn picks a column uniformly, and a second draw chooses between it and
 * its alias.
 */
#include "Common/Utils/AliasMethod.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include <algorithm>
#include <deque>
#include <limits>

namespace Brimhold {

bool AliasMethod::BuildColumns(std::span<const std::int32_t> weights, std::vector<float>& probabilities,
                               std::vector<std::int32_t>& aliases) {
    const std::size_t n = weights.size();
    // Aliases store column indices as 32-bit integers, which caps the number of entries.
    if (n == 0 || n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    std::int64_t total = 0;
    for (const std::int32_t w : weights) total += std::max<std::int32_t>(w, 0);
    if (total <= 0) return false;

    std::vector<double> scaled(n);
    std::deque<std::size_t> small;
    std::deque<std::size_t> large;
    for (std::size_t j = 0; j < n; ++j) {
        scaled[j] =
            static_cast<double>(n) * std::max<std::int32_t>(weights[j], 0) / static_cast<double>(total);
        (scaled[j] < 1.0 ? small : large).push_back(j);
    }

    probabilities.assign(n, 0.0f);
    aliases.assign(n, 0);
    while (!small.empty() && !large.empty()) {
        const std::size_t s = small.front();
        small.pop_front();
        const std::size_t l = large.front();
        large.pop_front();
        probabilities[s] = static_cast<float>(scaled[s]);
        aliases[s] = static_cast<std::int32_t>(l);
        // The donor gives up the 1 - scaled[s] that fills column s. Weights 1 and 3 scale to 0.5
        // and 1.5: column 0 keeps 0.5 with alias 1 and column 1 drops to 1.0, so index 1 is drawn
        // with chance 0.25 + 0.5 = 0.75.
        scaled[l] = scaled[l] + scaled[s] - 1.0;
        (scaled[l] < 1.0 ? small : large).push_back(l);
    }
    // Leftovers are 1 up to rounding error: they keep their own column.
    for (const auto* rest : {&large, &small}) {
        for (const std::size_t i : *rest) {
            probabilities[i] = 1.0f;
            aliases[i] = static_cast<std::int32_t>(i);
        }
    }
    return true;
}

// Needs at least one column and both spans of equal length; Sample checks this through IsValid
// first.
std::size_t AliasMethod::SampleColumn(std::span<const float> probabilities,
                                      std::span<const std::int32_t> aliases) {
    const auto column =
        static_cast<std::size_t>(RandomUtil::DrawInt(0, static_cast<std::int64_t>(probabilities.size())));
    const float u = RandomUtil::DrawUnit();
    if (u < probabilities[column]) return column;
    // Aliases are made by BuildColumns, but a table is a plain record: never read out of range.
    const auto alias = aliases[column];
    if (alias < 0 || static_cast<std::size_t>(alias) >= probabilities.size()) return column;
    return static_cast<std::size_t>(alias);
}

} // namespace Brimhold
