/*
 * Checks the forge rate text, the item info and compare popups and the upgrade screen, mainly by
 * reading back the text of their labels. The rate text is tested as a plain static function; the
 * screens run in a UI world where a popup is opened, time is advanced and buttons are tapped. Item
 * and forge state lives in the registry's systems, so each screen test prepares that state before
 * it opens its popup.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "UIs/Popup/EquipmentComparePopup.hpp"
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "game/ui/UiWorld.hpp"
#include "ui/Label.hpp"

using namespace Brimhold;
using namespace Brimhold::UI;
using Enums::EStatType;

// A share is the weight divided by the sum of all weights: {1, 2} at index 0 gives 1/3, so
// "33.33%". An index past the end, an empty list or a null list has no weight to show and gives
// "-", whereas a real entry with nothing to divide by gives "0.00%".
TEST(ForgeRateText, AWeightIsShownAsItsShareWithTwoDecimals) {
    struct Case {
        std::vector<int> weights;
        std::size_t index;
        std::string text;
    };
    const std::vector<Case> cases{
        {{9000, 1000, 0}, 0, "90.00%"},
        {{9000, 1000, 0}, 2, "0.00%"},
        {{1, 2}, 0, "33.33%"},
        {{2, 1}, 0, "66.67%"},
        {{1, 7}, 0, "12.50%"},
        {{5}, 0, "100.00%"},
        {{0, 0}, 1, "0.00%"},
        {{3, -5}, 0, "0.00%"}, // a sum of 0 or less
        {{1, 2}, 2, "-"},
        {{}, 0, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ForgeUpgradePopup::ToPercent(&c.weights, c.index), c.text);
    }
    EXPECT_EQ(ForgeUpgradePopup::ToPercent(nullptr, 0), "-");
}

namespace {

struct ForgeScreensTest : UiTest::UiWorld {
    // The path starts at the popup's own node and must end at a node with a Label, because both
    // lookups are dereferenced directly.
    static std::string Text(const Engine::Component& popup, const std::string& path) {
        return popup.GetNode().Find(path)->GetComponent<Engine::Label>()->Text();
    }
};

} // namespace

TEST_F(ForgeScreensTest, TheInfoPopupShowsOneItemAndClosesForAnItemNoLongerOwned) {
    auto& items = SystemRegistry::Get<EquipmentSystem>();
    const int id = items.Add(10400, 2,
                             {StatEntry{EStatType::AttackDamage, 10.0f, Enums::EModifierType::Add, false},
                              StatEntry{EStatType::CritChance, 0.05f, Enums::EModifierType::Add, true}});
    auto* popup = Ui().OpenPopup<EquipmentInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init(id);
    Run(0.3);
    EXPECT_EQ(Text(*popup, "RECT_Panel/Info/Stat_0/LBL_Value"), "29"); // 10 x 2.9 for Legendary
    // The crit chance is held as a fraction but shown as a percentage, unlike the flat damage
    // above.
    EXPECT_EQ(Text(*popup, "RECT_Panel/Info/Stat_1/LBL_Value"), "15%");
    EXPECT_FALSE(popup->GetNode().Find("RECT_Panel/Info/Stat_0/IMG_Arrow")->ActiveSelf()); // nothing compared
    // The item has two stats, so the third row stays hidden.
    EXPECT_FALSE(popup->GetNode().Find("RECT_Panel/Info/Stat_2")->ActiveSelf());
    Tap(*popup->GetNode().Find("RECT_Panel/BTN_Close"));
    EXPECT_TRUE(popup->IsClosing());

    // The popups receive only an id, so Init has to look the item up again and close the screen
    // when the lookup finds nothing.
    items.Remove(id);
    auto* again = Ui().OpenPopup<EquipmentInfoPopup>();
    ASSERT_NE(again, nullptr);
    again->Init(id);
    EXPECT_TRUE(again->IsClosing());
    auto* compare = Ui().OpenPopup<EquipmentComparePopup>();
    ASSERT_NE(compare, nullptr);
    compare->Init(id);
    EXPECT_TRUE(compare->IsClosing());
    EXPECT_EQ(compare->Candidate(), nullptr);
}

// Hiding the upgrade screen in the middle of the row fill stops it; showing it again sets every
// row at once.
TEST_F(ForgeScreensTest, HidingTheUpgradeScreenStopsTheRowFill) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    ASSERT_EQ(forge.Level(), 0);
    for (int i = 0; i < 3; ++i) forge.Upgrade(); // level 0 takes 3 presses
    // This does not raise the level yet: the first row still reads 90.00% below, and the tap on
    // BTN_Complete takes the forge to level 1.
    forge.CompleteUpgradeNow();
    auto* popup = Ui().OpenPopup<ForgeUpgradePopup>();
    ASSERT_NE(popup, nullptr);
    Run(0.3);
    const std::string firstRow = "RECT_Panel/Rows/Row_0/LBL_Current";
    ASSERT_EQ(Text(*popup, firstRow), "90.00%");
    Tap(*popup->GetNode().Find("RECT_Panel/BTN_Complete"));
    ASSERT_EQ(forge.Level(), 1);
    // No time is run after the tap, so this catches the fill early: the last row already has its
    // next rate while the first still has the old one.
    EXPECT_EQ(Text(*popup, "RECT_Panel/Rows/Row_6/LBL_Next"), "0.00%");
    EXPECT_EQ(Text(*popup, firstRow), "90.00%"); // the common row fills last

    popup->GetNode().SetActive(false);
    Run(0.5);
    EXPECT_EQ(Text(*popup, firstRow), "90.00%");
    // No frame runs between showing the screen and reading the row, so activation itself must
    // write the new rates.
    popup->GetNode().SetActive(true);
    EXPECT_EQ(Text(*popup, firstRow), "82.00%");
    // Every row must also be at its resting scale, including one whose animation was cut off by
    // the hiding.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(popup->GetNode().Find("RECT_Panel/Rows/Row_" + std::to_string(i))->LocalScale().x, 1.0f);
}
