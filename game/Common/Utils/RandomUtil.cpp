/*
 * Draws the game's random values from one generator, which Current() creates on first use with an
 * entropy seed. The public helpers reach it through DrawUnit or DrawInt, so swapping the source
 * redirects them all at once. Integer draws go through a rejection loop for an even spread, and
 * float draws are whole steps scaled to [0, 1]. The distribution helpers then only reshape those
 * draws.
 */
#include "Common/Utils/RandomUtil.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace Brimhold {

namespace {

// 2^24 + 1 equally likely steps: exact in a float and reaches both 0 and 1.
constexpr std::uint64_t kUnitSteps = 1u << 24;

class DefaultSource final : public RandomUtil::Source {
public:
    explicit DefaultSource(std::uint64_t seed) : _engine(seed) {}

    float NextUnit() override {
        return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
    }

    std::int64_t NextInt(std::int64_t lo, std::int64_t hiExclusive) override {
        // An empty range returns before drawing, which also keeps Below from taking a remainder by
        // zero.
        if (hiExclusive <= lo) return lo;
        // Unsigned arithmetic keeps the span valid even when it exceeds INT64_MAX, and adding the
        // draw back to lo wraps to the right value. With lo -3 and hiExclusive 2 the span is 5,
        // and a draw of 4 gives 1.
        const auto span = static_cast<std::uint64_t>(hiExclusive) - static_cast<std::uint64_t>(lo);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + Below(span));
    }

private:
    // Unbiased draw in [0, bound) by rejection; the same on every standard library.
    std::uint64_t Below(std::uint64_t bound) {
        // The limit is a multiple of bound, so every remainder has equally many accepted inputs.
        // If the maximum were 15 and bound 6, the limit would be 12 and draws 12 to 15 would be
        // repeated.
        const std::uint64_t limit =
            std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
        std::uint64_t x;
        do x = _engine();
        while (x >= limit);
        return x % bound;
    }

    std::mt19937_64 _engine;
};

std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The one shared generator of the game.
std::unique_ptr<RandomUtil::Source>& Current() {
    static std::unique_ptr<RandomUtil::Source> source = std::make_unique<DefaultSource>(EntropySeed());
    return source;
}

bool ApproximatelyEqual(float lo, float hi) {
    // The tolerance scales with the larger magnitude; the tiny floor lets two zeros pass the
    // strict comparison, since their scaled tolerance is 0.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(lo), std::fabs(hi)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(hi - lo) < tolerance;
}

} // namespace

void RandomUtil::SetSeed(std::uint64_t seed) { Current() = std::make_unique<DefaultSource>(seed); }

void RandomUtil::SetSource(std::unique_ptr<Source> source) {
    // Passing null makes a freshly seeded generator; it does not bring back a seed given earlier
    // to SetSeed.
    Current() = source ? std::move(source) : std::make_unique<DefaultSource>(EntropySeed());
}

float RandomUtil::DrawUnit() { return Current()->NextUnit(); }

std::int64_t RandomUtil::DrawInt(std::int64_t lo, std::int64_t hiExclusive) {
    return Current()->NextInt(lo, hiExclusive);
}

bool RandomUtil::GetResult(float prob) { return prob >= DrawUnit(); }

int RandomUtil::GetValue(int a, int b) {
    // 64-bit bounds: b + 1 must not overflow at INT_MAX.
    return static_cast<int>(DrawInt(a, static_cast<std::int64_t>(b) + 1));
}

float RandomUtil::GetValue(float a, float b) { return a + (b - a) * DrawUnit(); }

float RandomUtil::GetTriangularDistribution(float a, float b, float m) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float d = hi - lo;
    // Near-equal bounds return before the division by d and consume no draw.
    if (ApproximatelyEqual(lo, hi)) return lo;
    const float u = DrawUnit();
    m = std::clamp(m, lo, hi);
    // Inverts the cumulative distribution, which splits at the mode. For 0 to 10 with mode 4 the
    // split is 0.4: u = 0.1 gives sqrt(4 * 10 * 0.1) = 2, and u = 0.85 gives 10 - sqrt(6 * 10 *
    // 0.15) = 7.
    if (u < (m - lo) / d) return lo + std::sqrt((m - lo) * d * u);
    return hi - std::sqrt((hi - m) * d * (1.0f - u));
}

int RandomUtil::GetTriangularDistribution(int a, int b, int m) {
    const float drawn =
        GetTriangularDistribution(static_cast<float>(a), static_cast<float>(b), static_cast<float>(m));
    // rint rounds halves to even in the default rounding mode. Clamp before the cast: a float
    // near INT_MAX can round past it.
    const double rounded = std::rint(static_cast<double>(drawn));
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return static_cast<int>(std::clamp(rounded, lo, hi));
}

} // namespace Brimhold
