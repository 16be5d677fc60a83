/*
 * Checks the text and fill helpers behind skill cooldowns and stat values, as plain calls that
 * need no scene. Each table row is one input with its exact expected output.
 */
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/StatDispatcher.hpp"
#include <gtest/gtest.h>

using Brimhold::UI::SkillDispatcher;
using Brimhold::UI::StatDispatcher;

// The ratio is the charged share, timer / interval, held between 0 and 1, and the cover is what
// remains: 2 of 5 seconds gives 0.4. The text comes from interval - timer, so 5 - 2.5 = 2.5 shows
// "3", while a negative remainder such as 5 - 6 shows nothing.
TEST(SkillCooldown, TheCoverRunsDownAndTheSecondsRoundHalvesUp) {
    struct Case {
        float interval, timer, ratio;
        const char* text;
    };
    const Case cases[] = {
        {5.0f, 2.0f, 0.4f, "3"}, // cover 0.6
        {5.0f, 5.0f, 1.0f, "0"}, // charged: no cover, 0 left
        {5.0f, 0.0f, 0.0f, "5"}, // just fired: full cover
        {5.0f, 2.5f, 0.5f, "3"}, // 2.5 s left rounds up
        {5.0f, 6.0f, 1.0f, ""},  // past the interval: no text
        {0.0f, 0.0f, 0.0f, "0"}, // no interval: no ratio
        {-1.0f, 0.5f, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " / " << c.timer);
        EXPECT_FLOAT_EQ(SkillDispatcher::CooldownRatio(c.interval, c.timer), c.ratio);
        EXPECT_EQ(SkillDispatcher::SecondsLeft(c.interval, c.timer), c.text);
    }
}

// Rounding comes before trimming: 2.999 becomes 3.00 and then "3", and -0.001 becomes zero and
// must lose its minus sign too.
TEST(StatValue, ShowsAtMostTwoDecimalsWithoutTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {10.0f, "10"}, {0.25f, "0.25"}, {1.5f, "1.5"},     {0.125f, "0.13"},
        {2.999f, "3"}, {-0.001f, "0"},  {-1.25f, "-1.25"}, {1234567.0f, "1234567"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(StatDispatcher::FormatValue(value), text) << value;
}
