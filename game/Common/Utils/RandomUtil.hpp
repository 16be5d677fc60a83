#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>

namespace Brimhold {

// Chance tests, uniform, triangular and list draws over the game's one shared generator.
// Every helper is built from two primitive draws, so a scripted source can pin any outcome.
class RandomUtil {
public:
    // The two draws everything else uses. Replace it only in tests.
    class Source {
    public:
        virtual ~Source() = default;
        // Uniform in [0, 1], both ends possible.
        virtual float NextUnit() = 0;
        // Uniform in [lo, hiExclusive); lo when hiExclusive <= lo.
        virtual std::int64_t NextInt(std::int64_t lo, std::int64_t hiExclusive) = 0;
    };

    // Reseeds the default generator (the --seed option) and makes it current again.
    static void SetSeed(std::uint64_t seed);
    // Installs a draw source; nullptr restores the default generator.
    static void SetSource(std::unique_ptr<Source> source);

    // True when prob >= u: always for 1 or more, never for a negative chance.
    static bool GetResult(float prob);
    // Uniform over [a, b], both included; a when b < a.
    static int GetValue(int a, int b);
    // a + (b - a) * u.
    static float GetValue(float a, float b);
    // Triangular draw between a and b with mode m (clamped into the range).
    static float GetTriangularDistribution(float a, float b, float m);
    // The float draw rounded to the nearest integer, halves to the even neighbour.
    static int GetTriangularDistribution(int a, int b, int m);

    // A uniformly chosen element; an empty list is a caller error and throws.
    template <std::ranges::random_access_range R>
    static std::ranges::range_value_t<const R> GetRandomInList(const R& pool) {
        const auto count = static_cast<std::int64_t>(std::ranges::size(pool));
        if (count == 0) throw std::invalid_argument("RandomUtil::GetRandomInList: the list is empty");
        const auto index = DrawInt(0, count);
        return *(std::ranges::begin(pool) + static_cast<std::ranges::range_difference_t<const R>>(index));
    }

    // The primitive draws, for utilities that build on the same generator.
    static float DrawUnit();
    static std::int64_t DrawInt(std::int64_t lo, std::int64_t hiExclusive);
};

} // namespace Brimhold
