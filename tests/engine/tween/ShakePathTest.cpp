/*
 * Checks the shape of a random shake path: how many points it has, how it fades, how sharply it
 * turns, and that restarting a path in place equals building a new one. Generators have fixed
 * seeds, so the runs repeat, and the restart test depends on two generators being drawn from in
 * step.
 */
#include "tween/ShakePath.hpp"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using Engine::ShakePath;
using Engine::Vec2;

namespace {
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float AngleDeg(Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }
} // namespace

TEST(ShakePath, TurnsTenTimesASecondFadingAndNeverBeyondItsStrength) {
    std::mt19937 rng(3);
    const struct {
        float duration, strength;
        std::size_t points;
    } cases[] = {{0.5f, 0.25f, 6}, {1.0f, 2.0f, 11}, {0.0625f, 1.0f, 2}};
    // The counts follow ten turns a second plus the starting point: 0.5 s gives 5 + 1 = 6. The
    // 0.0625 s case is shorter than one turn and still needs two points.
    for (const auto& c : cases) {
        const ShakePath path(c.duration, c.strength, 10.0f, 90.0f, rng);
        ASSERT_EQ(path.Points().size(), c.points) << c.duration;
        EXPECT_EQ(Length(path.At(c.duration)), 0.0f);
        float early = 0.0f, late = 0.0f;
        for (int i = 0; i <= 256; ++i) {
            const float t = c.duration * static_cast<float>(i) / 256.0f;
            const float l = Length(path.At(t));
            EXPECT_LE(l, c.strength * 1.0001f) << t;
            // The sample at exactly half-way, i = 128, counts as late.
            float& side = i < 128 ? early : late;
            side = std::max(side, l);
        }
        if (c.points > 3) {
            EXPECT_LT(late, early); // it fades out
        }
    }
}

TEST(ShakePath, EachTurnGoesRoughlyBackWithinTheRandomness) {
    std::mt19937 rng(11);
    const ShakePath path(2.0f, 1.0f, 10.0f, 90.0f, rng);
    const auto& p = path.Points();
    ASSERT_EQ(p.size(), 21u);
    // The last point is left out because the path ends at zero length, which has no direction to
    // measure.
    for (std::size_t i = 2; i + 1 < p.size(); ++i) {
        // Adding 720 keeps the difference positive, so fmod gives 0 to 360. From 170 to -20
        // degrees: -190 + 720 = 530, which becomes 170. Straight back is 180, and a randomness of
        // 90 allows 45 either side.
        const float turn = std::fmod(AngleDeg(p[i]) - AngleDeg(p[i - 1]) + 720.0f, 360.0f);
        EXPECT_GE(turn, 135.0f - 0.01f) << i;
        EXPECT_LE(turn, 225.0f + 0.01f) << i;
    }
    std::mt19937 other(12);
    const ShakePath different(2.0f, 1.0f, 10.0f, 90.0f, other);
    EXPECT_NE(AngleDeg(different.Points()[1]), AngleDeg(p[1])); // the path is not fixed
}

TEST(ShakePath, ARestartInPlaceIsTheNewPathAndKeepsItsStorage) {
    const struct {
        float duration, strength;
    } cases[] = {{0.2f, 8.0f}, {1.0f, 2.0f}, {0.0625f, 1.0f}, {0.5f, 0.25f}};
    std::mt19937 fresh(5), reused(5);
    ShakePath kept(2.0f, 1.0f, 10.0f, 90.0f, reused); // the longest first: later ones fit
    (void)ShakePath(2.0f, 1.0f, 10.0f, 90.0f, fresh);
    const Vec2* storage = kept.Points().data();
    for (const auto& c : cases) {
        const ShakePath made(c.duration, c.strength, 10.0f, 90.0f, fresh);
        kept.Restart(c.duration, c.strength, 10.0f, 90.0f, reused);
        EXPECT_EQ(kept.Points(), made.Points()) << c.duration;
        EXPECT_EQ(kept.Duration(), made.Duration());
        EXPECT_EQ(kept.At(c.duration * 0.25f), made.At(c.duration * 0.25f));
        EXPECT_EQ(kept.Points().data(), storage) << "reallocated for " << c.duration;
    }
    EXPECT_EQ(ShakePath().At(0.1f), Vec2{}); // an empty path is at rest
}
