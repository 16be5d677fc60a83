/*
 * Checks the confirmation, toast, reward slots and reward list over a running game. A test opens
 * or builds the element, then runs a script that waits, takes a screenshot and dumps the tree. The
 * dump tells what is open and at which order, while screenshots are measured by the mean
 * brightness of a part of the picture.
 */
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Element/RewardSlotView.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "render/Sprite.hpp"
#include "support/GameSession.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/Screenshots.hpp"
#include "ui/GridLayout.hpp"
#include "ui/UiBuilder.hpp"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Brimhold;
using TestSupport::GameSession;
using TestSupport::MeanLuma;
using TestSupport::ShotDir;

using ScreensScenario = TestSupport::InGameScenario;

TEST_F(ScreensScenario, AConfirmationOverTheGameTakesOneTapAndBlocksTheRest) {
    GameSession& game = Enter();
    const auto dir = ShotDir(data);
    // The picture without the popup, taken first as the reference. The same strip with the popup
    // open must have less than 60% of its brightness: a mean of 100 here asks for under 60 there.
    const auto plain = dir / "ingame.png";
    game.Line("screenshot " + plain.string());

    int sold = 0;
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::ConfirmPopup>();
    ASSERT_NE(popup, nullptr);
    // Both callbacks close the popup themselves. The counter goes up each time the confirm
    // callback runs, so running it twice would show as 2.
    popup->Init(
        "lkey_sell", "lkey_sell_confirmation_text", "lkey_sell",
        [&sold, popup] {
            ++sold;
            popup->ClosePopupUI();
        },
        "lkey_cancel", [popup] { popup->ClosePopupUI(); });
    const auto shot = dir / "confirm_popup.png";
    auto result = game.Run("wait-real 0.3\nscreenshot " + shot.string() + "\ndump-tree\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(game.Output().find("popup ConfirmPopup order 10"), std::string::npos);
    // The dim cover darkens the game around the panel.
    EXPECT_LT(MeanLuma(shot, 0.0f, 0.0f, 1.0f, 0.12f), MeanLuma(plain, 0.0f, 0.0f, 1.0f, 0.12f) * 0.6f);

    // What lies under the popup cannot be tapped; the error names what covers it (here the panel).
    result = game.Run("tap Canvas/StageHUD\n");
    // A refused tap makes the whole run fail, which is the expected result here.
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.error.find("is covered by \"ConfirmPopup/"), std::string::npos) << result.error;

    // Both taps must pass as commands, yet the callback may run just once: a double tap must not
    // sell twice.
    result = game.Run("tap ConfirmPopup/RECT_Panel/BTN_Confirm\ntap ConfirmPopup/RECT_Panel/BTN_Confirm\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(sold, 1); // the second tap met a closing popup
    result = game.Run("wait-real 0.3\ndump-tree\n");
    EXPECT_NE(game.Output().find("open popups: 0"), std::string::npos);
}

TEST_F(ScreensScenario, AToastAndARowOfSlotsInEveryRarityFrame) {
    GameSession& game = Enter();
    auto* toast = SystemRegistry::Get<UISystem>().ShowToast<UI::ToastBase>();
    ASSERT_NE(toast, nullptr);
    toast->SetText("lkey_not_enough_currency");

    // Built straight into the scene, outside UISystem, at order 5. That keeps the sheet below the
    // toast, whose order is 10.
    Engine::Node& canvas = Engine::UiBuilder::Canvas(game.App().GetScenes().SceneRoot(), "SlotSheet", 5);
    Engine::Node& grid = Engine::UiBuilder(canvas).Image(
        "Grid", Engine::UiRect::At(Engine::Anchor::Center, {0, -300}, {1000, 560}),
        UI::UIKit::Common("PanelDark"));
    auto& layout = grid.AddComponent<Engine::GridLayout>();
    // Four cells of 220 with three gaps of 24 take 952 of the grid's 1000 in width; two rows take
    // 464 of its 560 in height. A fifth column would not fit.
    layout.SetCellSize({220, 220});
    layout.SetCellSpacing({24, 24});
    layout.SetColumns(4);
    layout.SetPadding({22, 22, 40, 40});
    layout.SetChildAlignment(Engine::LayoutGroup::Alignment::MiddleCenter);
    // One currency for each pass of the loop below; the two must stay the same length, as the loop
    // indexes this without a check.
    const Enums::ECurrencyType currencies[] = {Enums::ECurrencyType::Gold,
                                               Enums::ECurrencyType::Diamond,
                                               Enums::ECurrencyType::ForgeStone,
                                               Enums::ECurrencyType::SkillStone,
                                               Enums::ECurrencyType::UnitStone,
                                               Enums::ECurrencyType::ResearchStone,
                                               Enums::ECurrencyType::DungeonKey_Skill,
                                               Enums::ECurrencyType::DungeonKey_Unit};
    int i = 0;
    // Runs over eight rarity values, -1 to 6, with i going from 0 to 7 beside it. So -1 goes with
    // 100 Gold and 6 with 800 of DungeonKey_Unit.
    for (int r = -1; r <= 6; ++r, ++i) {
        const auto rarity = static_cast<Enums::ERarityType>(r);
        auto& slot = UI::SlotView::Build<UI::RewardSlotView>(grid, "Slot_" + std::to_string(i), 220);
        slot.SetReward({currencies[i], 100 * (i + 1)});
        slot.SetFrame(IconUtil::GetFrame(rarity));
        slot.ToggleEffect(IconUtil::HasEffect(rarity));
    }
    const auto shot = ShotDir(data) / "toast_and_slots.png";
    auto result = game.Run("wait-real 0.5\nscreenshot " + shot.string() + "\ndump-tree\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(game.Output().find("toast ToastBase order 10"), std::string::npos);
    // Rules out a wholly black strip and no more; the frames are not compared with a reference
    // picture.
    EXPECT_GT(MeanLuma(shot, 0.1f, 0.6f, 0.9f, 0.75f), 0.0f);
}

TEST_F(ScreensScenario, ARewardListPopsInOverTheGame) {
    GameSession& game = Enter();
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::RewardClaimPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init({{Enums::ECurrencyType::Gold, 1500},
                 {Enums::ECurrencyType::Diamond, 30},
                 {Enums::ECurrencyType::SkillStone, 5}},
                "");
    const auto shot = ShotDir(data) / "reward_claim_popup.png";
    // The picture is taken before the tap, because the close button takes the popup away.
    auto result = game.Run("wait-real 0.4\nscreenshot " + shot.string() +
                           "\ntap RewardClaimPopup/RECT_Panel/BTN_Close\nwait-real 0.3\ndump-tree\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(game.Output().find("open popups: 0"), std::string::npos);
}
