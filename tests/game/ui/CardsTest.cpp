/*
 * Covers the chance text of the gacha rate popup and the life of the burst effect. The text is a
 * pure function checked from a table, while the burst needs a running world to pass the time in.
 */
#include "UIs/Element/GachaBurst.hpp"
#include "UIs/Popup/GachaRatePopup.hpp"
#include "UiWorld.hpp"
#include <gtest/gtest.h>
#include <vector>

using Brimhold::UI::GachaBurst;
using Brimhold::UI::GachaRatePopup;

// A chance is the weight over the sum of its row: 1 of 7 is 14.2857, shown as 14.29%. The index is
// checked before the sum, so an empty row gives "-" while a row of zeros gives "0.00%" without
// dividing by zero.
TEST(GachaRateTextTest, WeightsReadAsChancesWithTwoDecimals) {
    struct Case {
        std::vector<int> weights;
        std::size_t index;
        const char* text;
    };
    const Case cases[] = {
        {{7000, 2500, 500, 0}, 0, "70.00%"},
        {{7000, 2500, 500, 0}, 3, "0.00%"},
        {{7000, 2500, 500, 0}, 4, "-"}, // past the row: no such rarity in it
        {{1, 2}, 0, "33.33%"},
        {{2, 1}, 0, "66.67%"},
        {{1, 1, 1, 1, 1, 1, 1}, 6, "14.29%"},
        {{0, 0}, 1, "0.00%"}, // nothing to share out
        {{}, 0, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GachaRatePopup::FormatRate(c.weights, c.index), c.text)
            << c.weights.size() << " weights, index " << c.index;
}

struct GachaBurstTest : UiTest::UiWorld {};

TEST_F(GachaBurstTest, ShowsForItsDurationAndHidesAgainEachTime) {
    Engine::Node& canvas = Engine::UiBuilder::Canvas(Scenes().SceneRoot(), "Canvas", 1);
    GachaBurst& burst = GachaBurst::Build(canvas, "Burst", 200, {Engine::Color::White(), 6, 100.0f, 1.5f});
    EXPECT_FALSE(burst.GetNode().ActiveSelf());
    // The second round shows that the timer starts over and that a burst which has hidden itself
    // can be shown again.
    for (int play = 1; play <= 2; ++play) {
        burst.Play();
        EXPECT_EQ(burst.PlayCount(), play);
        Run(GachaBurst::Duration / 2.0f);
        EXPECT_TRUE(burst.GetNode().ActiveSelf());
        EXPECT_TRUE(burst.IsPlaying());
        // The extra 0.05 s carries the clock safely past the end, so that frame rounding does not
        // decide the result.
        Run(GachaBurst::Duration / 2.0f + 0.05f);
        EXPECT_FALSE(burst.GetNode().ActiveSelf());
    }
}
