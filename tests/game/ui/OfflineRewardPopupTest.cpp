/*
 * Checks what the offline reward screen shows and pays for a given time away. Each parameterised
 * case starts a whole game session, freezes the wall clock, marks the time stamp and shifts the
 * clock by the case's seconds before opening the popup. The order matters: the stamp must be taken
 * on the frozen clock so that the elapsed time is exactly the shift. A separate test checks the
 * rounding of the amount without a session.
 */
#include "UIs/Popup/OfflineRewardPopup.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "app/WallClock.hpp"
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Brimhold;
using Enums::ECurrencyType;

namespace {

struct Accrual {
    double seconds;
    int gold;
    int stones;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Accrual.
void PrintTo(const Accrual& c, std::ostream* os) { *os << c.seconds << " s"; }

class OfflineRewardPopupTest : public ::testing::TestWithParam<Accrual> {};

} // namespace

// The amounts are rate x seconds in single precision, halves rounded to even, and stop at the cap.
TEST_P(OfflineRewardPopupTest, OpenedDirectlyItShowsAndPaysWhatTheTimeEarned) {
    const Accrual c = GetParam();
    TestSupport::TempFolder data;
    TestSupport::GameSession game(data.Path());
    // The script waits out the splash and taps its cover, so the popup is opened in the running
    // game.
    ASSERT_TRUE(game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\n").ok);
    auto& clock = Engine::WallClock::Current();
    clock.Freeze(clock.UtcNowTicks());
    SystemRegistry::Get<OfflineSystem>().MarkTimeStamp();
    clock.Shift(c.seconds);

    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::OfflineRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Gold(), c.gold);
    EXPECT_EQ(popup->ForgeStone(), c.stones);
    ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);
    EXPECT_EQ(popup->Gold(), c.gold); // the frozen clock adds nothing per frame
    // The stone bar shows the progress within the current minute.
    auto* bar = game.Find("OfflineRewardPopup/RECT_Panel/OBJ_ForgeStone/OBJ_Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<UI::UIProgressBar>()->Max(), 60.0f);
    // The time is clamped before the remainder is taken: 95 s gives 35, -60 s gives 0, and 36,000
    // s is cut to 14,400 s, which is a whole number of minutes and gives 0.
    EXPECT_FLOAT_EQ(bar->GetComponent<UI::UIProgressBar>()->Value(),
                    static_cast<float>(std::fmod(std::clamp(c.seconds, 0.0, 14'400.0), 60.0)));

    const auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // The balance is read before claiming, so the check below measures only what the claim added,
    // whatever the session started with.
    const std::int32_t stones = wallet.Get(ECurrencyType::ForgeStone);
    popup->OnClaim();
    popup->OnClaim(); // a second claim of the same screen pays nothing
    EXPECT_EQ(wallet.Get(ECurrencyType::ForgeStone) - stones, c.stones);
    EXPECT_TRUE(popup->IsGranted());
}

// The cases follow 2 gold and 0.1 stones a second: 95 s earns 190 gold and 9.5 stones, rounded to
// 10. A clock set back earns nothing, and ten hours earn no more than the capped four.
INSTANTIATE_TEST_SUITE_P(Seconds, OfflineRewardPopupTest,
                         ::testing::Values(Accrual{5, 10, 0}, Accrual{15, 30, 2}, Accrual{25, 50, 2},
                                           Accrual{95, 190, 10}, Accrual{-60, 0, 0},
                                           Accrual{36'000, 28'800, 1'440}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -60 becomes "Back60s"
                             // and 5 becomes "After5s".
                             const double s = info.param.seconds;
                             return std::string(s < 0 ? "Back" : "After") +
                                    std::to_string(static_cast<long>(s < 0 ? -s : s)) + "s";
                         });

// Single precision decides the result here: 0.1f is slightly above 0.1, so 0.1f x 25 in double
// precision lies just over 2.5 and would round to 3. As a float the product is exactly 2.5, which
// goes to the even 2.
TEST(OfflineRewardAmount, RoundsTheSinglePrecisionProductHalvesToEven) {
    const struct {
        float rate;
        double seconds;
        int expected;
    } cases[] = {{0.1f, 5, 0},    {0.1f, 15, 2},   {0.1f, 25, 2},         {0.1f, 35, 4},
                 {2.0f, 0.25, 0}, {2.0f, 0.75, 2}, {2.0f, 14'400, 28'800}};
    for (const auto& c : cases)
        EXPECT_EQ(UI::OfflineRewardPopup::Amount(c.rate, c.seconds), c.expected)
            << c.rate << " x " << c.seconds;
}
