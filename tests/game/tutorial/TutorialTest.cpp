#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Models/StaticData/TutorialSequence.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "_Tutorial/TutorialAnchor.hpp"
#include "_Tutorial/TutorialOverlay.hpp"
#include "_Tutorial/TutorialSystem.hpp"
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/Relaunch.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;
using Enums::ETutorialAnchor;
using Enums::ETutorialGate;
using Enums::ETutorialSignal;
using TestSupport::GameSession;

namespace {

TutorialStep Tap(ETutorialAnchor anchor) {
    return {anchor, ETutorialGate::TapTarget, ETutorialSignal::None, true};
}
TutorialStep Wait(ETutorialAnchor anchor, ETutorialSignal signal, bool dim = true) {
    return {anchor, ETutorialGate::Signal, signal, dim};
}

TutorialSystem& Tutorial() { return SystemRegistry::Get<TutorialSystem>(); }

// A first start that stops on the splash with the given steps, so the stage scene begins them.
void StartWith(GameSession& game, std::vector<TutorialStep> steps) {
    auto result = game.Run("wait 3.5\n");
    ASSERT_TRUE(result.ok) << result.error;
    Tutorial().SetSequence(std::make_shared<TutorialSequence>(std::move(steps)));
    result = game.Run("tap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
}

// A button of our own on a canvas over the HUD, counting its clicks.
struct TestButton {
    Engine::Node* node = nullptr;
    int clicks = 0;
};

void AddButton(GameSession& game, TestButton& button, const std::string& name, Engine::Vec2 position,
               ETutorialAnchor key) {
    Engine::Node& canvas = Engine::UiBuilder::Canvas(game.App().GetScenes().SceneRoot(), name + "Canvas", 20);
    button.node = &Engine::UiBuilder(canvas).Button(
        name, Engine::UiRect::At(Engine::Anchor::BottomLeft, position, {240, 120}), Engine::Color::White(),
        "");
    button.node->GetComponent<Engine::Button>()->AddClickListener([&button] { ++button.clicks; });
    if (key != ETutorialAnchor::None) UI::TutorialAnchor::Attach(*button.node, key);
}

Engine::Rect ScreenRect(const Engine::Node& node) {
    return node.GetComponent<Engine::RectTransform>()->WorldRect();
}

void ExpectSameRect(const Engine::Rect& a, const Engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

bool SavedCompleted(const GameSession& game) {
    const TestSupport::SaveFolder saves(game.DataDir());
    return saves.Exists("TutorialDTO") && saves.ReadJson("TutorialDTO").value("Completed", false);
}

} // namespace

TEST(Tutorial, AnEmptySequenceNeverMarksItCompleted) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    StartWith(game, {});
    EXPECT_FALSE(Tutorial().IsCompleted());
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_FALSE(SavedCompleted(game));
}

TEST(Tutorial, TheShippedSequenceIsSavedAsCompletedBeforeItsFirstStep) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    ASSERT_TRUE(game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\n").ok);
    EXPECT_TRUE(Tutorial().IsRunning());
    EXPECT_EQ(Tutorial().CurStepIndex(), 0);
    EXPECT_TRUE(SavedCompleted(game));
}

TEST(Tutorial, ASignalDuringATapStepIsDroppedAndATapOutsideIsBlocked) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    StartWith(game, {Tap(ETutorialAnchor::ForgeButton),
                     Wait(ETutorialAnchor::ForgeButton, ETutorialSignal::Forged)});
    TestButton target, other;
    AddButton(game, target, "BTN_Target", {420, 800}, ETutorialAnchor::ForgeButton);
    AddButton(game, other, "BTN_Other", {60, 300}, ETutorialAnchor::None);
    ASSERT_TRUE(game.Run("frames 1\n").ok);
    UI::TutorialOverlay* overlay = Tutorial().Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsDimmed());
    ExpectSameRect(overlay->AdvanceRect()->WorldRect(), ScreenRect(*target.node));

    Tutorial().Raise(ETutorialSignal::Forged);
    EXPECT_EQ(Tutorial().CurStepIndex(), 0);

    // Beside the target the overlay swallows the tap; the button below never hears it.
    auto result = game.Run("tap-at 180 1920\nframes 1\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(other.clicks, 0);
    result = game.Run("tap BTN_OtherCanvas/BTN_Other\n");
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.error.find("covered by \"Tutorial/"), std::string::npos) << result.error;

    // Over the target, the tap button takes the tap; the real button under it does not.
    result = game.Run("tap-at 540 1420\nframes 1\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Tutorial().CurStepIndex(), 1);
    EXPECT_EQ(target.clicks, 0);
    // The dropped signal was not remembered: the signal step still waits, now with its button lifted.
    EXPECT_TRUE(Tutorial().IsRunning());
    EXPECT_EQ(Tutorial().Elevated(), target.node->GetComponent<UI::TutorialAnchor>());
    result = game.Run("tap BTN_TargetCanvas/BTN_Target\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(target.clicks, 1);

    Tutorial().Raise(ETutorialSignal::Forged);
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_FALSE(target.node->GetComponent<UI::TutorialAnchor>()->IsElevated());
    ASSERT_TRUE(game.Run("frames 1\ntap BTN_OtherCanvas/BTN_Other\n").ok);
    EXPECT_EQ(other.clicks, 1);
}

TEST(Tutorial, AnAnchorInAPopupRegistersWhenItHasOpenedAndIsReleasedWhenItCloses) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    StartWith(game, {Wait(ETutorialAnchor::ForgeButton, ETutorialSignal::Forged),
                     Wait(ETutorialAnchor::EquipButton, ETutorialSignal::Equip, false)});
    TestButton forge;
    AddButton(game, forge, "BTN_Forge", {420, 800}, ETutorialAnchor::ForgeButton);
    ASSERT_TRUE(game.Run("frames 1\n").ok);
    Tutorial().Raise(ETutorialSignal::Forged);
    UI::TutorialOverlay* overlay = Tutorial().Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsWaiting());

    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::ConfirmPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::Node* confirm = popup->GetNode().Find("RECT_Panel/BTN_Confirm");
    ASSERT_NE(confirm, nullptr);
    UI::TutorialAnchor::Attach(*confirm, ETutorialAnchor::EquipButton);
    popup->Init(
        "lkey_sell", "lkey_sell_confirmation_text", "lkey_sell", [popup] { popup->ClosePopupUI(); },
        "lkey_cancel", [popup] { popup->ClosePopupUI(); });
    // Still opening: the pointer waits so it does not land on a growing panel.
    EXPECT_TRUE(overlay->IsWaiting());
    ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);
    ASSERT_FALSE(overlay->IsWaiting());
    EXPECT_FALSE(overlay->IsDimmed());
    ExpectSameRect(overlay->AdvanceRect()->WorldRect(), ScreenRect(*confirm));
    // The lifted button sorts above the overlay, which sorts above the popup.
    auto result = game.Run("tap ConfirmPopup/RECT_Panel/BTN_Confirm\nwait-real 0.3\n");
    ASSERT_TRUE(result.ok) << result.error;
    // The popup is gone with its button: the overlay no longer points at it, nor lifts it.
    EXPECT_EQ(SystemRegistry::Get<UISystem>().GetPopup<UI::ConfirmPopup>(), nullptr);
    EXPECT_TRUE(overlay->IsWaiting());
    EXPECT_EQ(Tutorial().Elevated(), nullptr);
    EXPECT_TRUE(Tutorial().IsRunning());
}

TEST(Tutorial, QuittingMidRunLeavesNoTutorialAtTheNextStart) {
    TestSupport::TempFolder data;
    ASSERT_TRUE(TestSupport::RunEarlierLaunch([&] {
        GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
        StartWith(game, {Wait(ETutorialAnchor::ForgeButton, ETutorialSignal::Forged)});
        EXPECT_TRUE(Tutorial().IsRunning());
        game.Run("quit\n");
    }));
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    StartWith(game, {Wait(ETutorialAnchor::ForgeButton, ETutorialSignal::Forged)});
    EXPECT_TRUE(Tutorial().IsCompleted());
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_EQ(game.Find("Tutorial"), nullptr);
}

// A claim step ends only with a claim, and its dimming leaves nothing else to do. When the guide
// mission was claimed before the step came, the next one is not done and the player would be held
// there for good: the step is passed over then, and held while there is a reward to claim. Returns
// whether the HUD's menu button could still be tapped.
bool ClaimStepLeavesTheHudFree(bool missionDone) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    EXPECT_TRUE(game.Run("wait 3.5\n").ok);
    auto& missions = SystemRegistry::Get<MissionSystem>();
    if (missionDone) missions.AddCount(Enums::EMissionType::ForgeEquipment, 1);
    EXPECT_EQ(missions.IsCurGuideMissionDone(), missionDone);
    Tutorial().SetSequence(std::make_shared<TutorialSequence>(
        std::vector<TutorialStep>{Wait(ETutorialAnchor::GuideButton, ETutorialSignal::GuideClaimed)}));
    EXPECT_TRUE(game.Run("tap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n").ok);
    EXPECT_EQ(Tutorial().IsRunning(), missionDone);
    return game.Run("tap Canvas/TopBar/BTN_Menu\n").ok;
}

TEST(Tutorial, AClaimStepWithNothingToClaimIsPassedOver) { EXPECT_TRUE(ClaimStepLeavesTheHudFree(false)); }

TEST(Tutorial, AClaimStepWithARewardWaitingHoldsThePlayer) { EXPECT_FALSE(ClaimStepLeavesTheHudFree(true)); }
