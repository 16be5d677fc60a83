/*
 * These tests drive single widgets frame by frame and compare their size, text, scale or position
 * with values worked out from the elapsed time. A frame is 1/60 s, so a wait in seconds is a fixed
 * number of frames and most checks allow for a frame of drift. Widgets that act on being enabled
 * are set up on an inactive node and then switched on. The tween tests also check what happens
 * when a node is disabled or destroyed in mid-animation.
 */
#include "UIs/Module/LabelValueChanger.hpp"
#include "UIs/Module/ShinyProgressBar.hpp"
#include "UIs/Module/UIBBoingModule.hpp"
#include "UIs/Module/UIFloatingModule.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "app/Time.hpp"
#include "game/ui/UiWorld.hpp"
#include "render/Sprite.hpp"
#include "tween/TweenManager.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/ShineEffect.hpp"
#include <cmath>
#include <limits>

using namespace Brimhold::UI;
using Engine::UiRect;

namespace {

struct WidgetTest : UiTest::UiCanvasWorld {
    // A 300-wide bar; with `caps` its fill sprite has 10-pixel left and right borders.
    template <class T = UIProgressBar>
    T& Bar(bool caps, bool text = true) {
        Engine::Node& root = ui.Empty("Bar", UiRect::At(Engine::Anchor::Center, {}, {300, 40}));
        // Kept inactive until SetParts has run, so the bar is first enabled with its images and
        // label in place.
        root.SetActive(false);
        Engine::UiBuilder in(root);
        Engine::Node& back = in.Image("IMG_Background", UiRect::At(Engine::Anchor::MiddleLeft, {}, {300, 40}),
                                      Engine::Color::Black());
        Engine::Node& fill = in.Image("IMG_Fill", UiRect::At(Engine::Anchor::MiddleLeft, {}, {300, 40}),
                                      Engine::Color::White());
        // The bordered sprite is set before the bar receives the fill image, so the borders are
        // there from its first use of the fill.
        if (caps) {
            auto sprite = Engine::Sprite::FromColor(Engine::Color::White(), 64, 24);
            sprite->SetBorder({10, 10, 10, 10});
            fill.GetComponent<Engine::Image>()->SetSprite(sprite);
        }
        Engine::Label* label =
            text ? in.Label("LBL_Progress", UiRect::Fill(), "", 30).GetComponent<Engine::Label>() : nullptr;
        T& bar = root.AddComponent<T>();
        bar.SetParts(back.GetComponent<Engine::Image>(), fill.GetComponent<Engine::Image>(), label);
        root.SetActive(true);
        return bar;
    }
    // The fill hangs from a single anchor point, so its SizeDelta is its width in pixels.
    static float FillWidth(UIProgressBar& bar) {
        return bar.GetNode().Find("IMG_Fill")->GetComponent<Engine::RectTransform>()->SizeDelta().x;
    }
    static std::string Text(UIProgressBar& bar) {
        return bar.GetNode().Find("LBL_Progress")->GetComponent<Engine::Label>()->Text();
    }
};

} // namespace

TEST_F(WidgetTest, TheFillShowsValueOverMaximumAndKeepsItsCaps) {
    struct Case {
        bool caps;
        float max, value;
        float width;
        std::string text;
        bool fillShown;
    };
    // With caps, the two 10-pixel borders stay whole and only the remaining 280 pixels scale: half
    // full is 20 + 140 = 160 wide, against 150 without caps. The width is held between 0 and 300,
    // but the text still shows the real value, as in 12/10 and -3/10. Text halves go to the even
    // number, so 2.5 reads 2 and 3.5 reads 4. A maximum of zero gives an empty, hidden fill.
    const std::vector<Case> cases{
        {true, 10, 5, 20 + 0.5f * 280, "5/10", true}, {false, 10, 5, 150, "5/10", true},
        {false, 10, 12, 300, "12/10", true},          {false, 10, 2.5f, 75, "2/10", true},
        {false, 10, 3.5f, 105, "4/10", true},         {false, 0, 0, 0, "0/0", false},
        {false, 10, -3, 0, "-3/10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UIProgressBar& bar = Bar(c.caps);
        bar.Init(c.max, c.value);
        EXPECT_FLOAT_EQ(FillWidth(bar), c.width);
        EXPECT_EQ(Text(bar), c.text);
        EXPECT_EQ(bar.GetNode().Find("IMG_Fill")->ActiveSelf(), c.fillShown);
        // Each case builds a new bar, so the old one is removed before the next.
        bar.GetNode().Destroy();
    }
}

TEST_F(WidgetTest, OnlyAValueAtTheMaximumCompletes) {
    UIProgressBar& bar = Bar(false);
    int completed = 0;
    bar.OnComplete.Subscribe([&] { ++completed; });
    // The largest float below 10 does not complete, so the comparison is exact, with no tolerance.
    bar.Init(10.0f, std::nextafter(10.0f, 0.0f));
    EXPECT_EQ(completed, 0);
    // With one argument Init replaces the value and keeps the maximum of 10.
    bar.Init(10.0f);
    EXPECT_EQ(completed, 1);
    bar.Init(11.0f); // every application at or above the maximum completes again
    EXPECT_EQ(completed, 2);
    // Zero of zero counts as complete, even though such a bar shows no fill.
    bar.Init(0.0f, 0.0f);
    EXPECT_EQ(completed, 3);
}

TEST_F(WidgetTest, AnAnimatedValueMovesLinearlyOnGameTime) {
    UIProgressBar& bar = Bar(false);
    bar.Init(10.0f, 0.0f);
    bar.SetValue(6.0f); // 0.3 s of game time
    // 0.3 s is 18 frames, so 6 frames carry the value a third of the way, to about 2.0. Each frame
    // adds a third, and the bounds leave room for a frame or two of difference.
    Frames(6);
    const float atSpeedOne = bar.Value();
    EXPECT_GT(atSpeedOne, 1.8f); // linear: about a third of the way after a third of the time
    EXPECT_LT(atSpeedOne, 2.8f);
    bar.Init(1.0f); // an instant value does not stop the animation
    // 6 + 13 = 19 frames, one past the 18 the animation needs. Ending at 6 shows that the
    // Init(1.0f) in between was overwritten.
    Frames(13);
    EXPECT_FLOAT_EQ(bar.Value(), 6.0f);

    bar.Init(0.0f);
    // At double speed the same 0.3 s takes 9 frames: 6 frames reach about 4.0, and the 4 after
    // them finish it.
    Engine::Time::SetTimeScale(2.0f);
    bar.SetValue(6.0f);
    Frames(6); // twice as far at double speed
    EXPECT_NEAR(bar.Value(), 2.0f * atSpeedOne, 0.45f);
    Frames(4);
    EXPECT_FLOAT_EQ(bar.Value(), 6.0f);
    // The time scale is static and would outlive this test, so it is put back to 1.
    Engine::Time::SetTimeScale(1.0f);
    // A duration of zero applies the value within the call, with no frame needed.
    bar.SetValue(7.0f, 0.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 7.0f);
}

// A bar animated while hidden and then destroyed is never disabled again, so only its own
// liveness can end the animation (a loadout tab switch did this and the next frame crashed).
TEST_F(WidgetTest, ABarDestroyedWhileHiddenEndsItsAnimation) {
    UIProgressBar& bar = Bar(false);
    bar.Init(10.0f, 0.0f);
    int completed = 0;
    bar.OnComplete.Subscribe([&] { ++completed; });
    bar.GetNode().SetActive(false);
    // The target is the maximum, so an animation that kept running would raise OnComplete and be
    // counted. The 30 frames below are 0.5 s, longer than the default 0.3 s.
    bar.SetValue(10.0f);
    bar.GetNode().Destroy();
    Frames(30);
    EXPECT_EQ(completed, 0);
}

TEST_F(WidgetTest, ACompletedShinyBarSweepsItsShine) {
    // The step closes a share of the remaining gap and is scaled to the frame time, so the sweep
    // does not depend on the frame rate. At 1/60 s the share is 0.1; at 1/30 s it is two such
    // steps, 1 - 0.9 x 0.9 = 0.19, taking 0.5 to 0.595.
    EXPECT_NEAR(ShinyProgressBar::NextRate(0.0f, 0.1f, 1.0f / 60.0f), 0.1f, 1e-5f);
    EXPECT_NEAR(ShinyProgressBar::NextRate(0.5f, 0.1f, 1.0f / 30.0f), 0.5f + 0.19f * 0.5f, 1e-5f);
    auto& bar = Bar<ShinyProgressBar>(false);
    Engine::Node& shineNode = ui.Under(bar.GetNode()).Empty("Shine", UiRect::Fill());
    auto& shine = shineNode.AddComponent<Engine::ShineEffect>();
    // The shine has to be attached before Init, because it is the full value given there that
    // starts the sweep.
    bar.SetShiny(&shine);
    bar.Init(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(shine.TransitionRate(), 0.0f);
    Frames(1);
    EXPECT_NEAR(shine.TransitionRate(), 0.1f, 1e-4f);
    Run(1.0); // 0.9^n falls below 0.01 after 44 frames
    // After 60 frames the formula alone would give about 0.998, so reaching 1 exactly means the
    // last small gap is closed in one step.
    EXPECT_FLOAT_EQ(shine.TransitionRate(), 1.0f);
}

TEST_F(WidgetTest, ACounterCountsToItsValueAndPunches) {
    Engine::Node& node = ui.Label("LBL_Value", UiRect::At(Engine::Anchor::Center, {}, {300, 80}), "", 40);
    auto& counter = node.AddComponent<LabelValueChanger>();
    counter.SetParts(&node, node.GetComponent<Engine::Label>());
    auto text = [&] { return node.GetComponent<Engine::Label>()->Text(); };
    counter.SetAmount(100, 0.0f);
    EXPECT_EQ(text(), "100");
    Frames(1);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f); // zero-length punch steps end at once
    // CurrentValue gives the target at once, while the label is still counting towards it.
    counter.SetAmount(200.5f, 0.5f);            // halves to even: 200
    EXPECT_EQ(counter.CurrentValue(), 200);
    // 15 of 30 frames: the text should be near 150, and the punch still holds the node enlarged.
    Run(0.25);
    const int halfway = std::stoi(text());
    EXPECT_GT(halfway, 130);
    EXPECT_LT(halfway, 170);
    EXPECT_GT(node.LocalScale().x, 1.2f);
    Run(0.3);
    EXPECT_EQ(text(), "200");
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
}

TEST_F(WidgetTest, ACounterHitAgainStartsOverAndItsTweensEndWithIt) {
    Engine::Node& node = ui.Label("LBL_Value", UiRect::At(Engine::Anchor::Center, {}, {300, 80}), "", 40);
    auto& counter = node.AddComponent<LabelValueChanger>();
    counter.SetParts(&node, node.GetComponent<Engine::Label>());
    auto text = [&] { return node.GetComponent<Engine::Label>()->Text(); };
    // Taken as a baseline, so tweens that belong to anything else in the world do not disturb the
    // comparisons.
    const std::size_t idle = Engine::TweenManager::Current().ActiveCount();
    counter.SetAmount(100, 0.5f);
    Run(0.25);
    // The first count is cut off at about 50 of 100, and the second runs from there to 300.
    counter.SetAmount(300, 0.5f); // counts on from where it stands, the punch plays whole again
    Run(0.25);
    const int halfway = std::stoi(text());
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 300);
    EXPECT_GT(node.LocalScale().x, 1.3f);
    Run(0.3);
    EXPECT_EQ(text(), "300");
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
    // Back at the baseline, so the interrupted count and punch left no tweens behind.
    EXPECT_EQ(Engine::TweenManager::Current().ActiveCount(), idle);
    counter.SetAmount(500, 0.5f);
    Run(0.1);
    EXPECT_GT(Engine::TweenManager::Current().ActiveCount(), idle);
    node.Destroy(); // mid-count and mid-punch
    Run(0.1);
    EXPECT_EQ(Engine::TweenManager::Current().ActiveCount(), idle);
}

TEST_F(WidgetTest, TheBounceLoopSurvivesADisableWithoutDoubling) {
    Engine::Node& node =
        ui.Image("Body", UiRect::At(Engine::Anchor::Center, {}, {100, 100}), Engine::Color::White());
    // The interval is set before the node is enabled, since enabling it starts the loop.
    node.SetActive(false);
    auto& boing = node.AddComponent<UIBBoingModule>();
    boing.SetInterval(3.0f);
    node.SetActive(true);
    Run(0.1);
    EXPECT_NEAR(node.LocalScale().x, 1.25f, 0.01f);
    Run(1.0);
    // Switched off and on with no frame between, about 1.1 s into the first loop's interval.
    node.SetActive(false);
    node.SetActive(true);
    Run(0.1); // no new loop: nothing bounces until the first loop's three seconds are up
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
    // The waits add up to 6 + 60 + 6 + 111 = 183 frames, three past the 180 of the interval, so
    // the second bounce has just begun.
    Run(1.85);
    EXPECT_GT(node.LocalScale().x, 1.1f);
}

TEST_F(WidgetTest, AFloatRisesAndFallsAndGoesBackWhenDisabled) {
    Engine::Node& node =
        ui.Image("Body", UiRect::At(Engine::Anchor::Center, {0, 200}, {100, 100}), Engine::Color::White());
    node.SetActive(false);
    auto& floating = node.AddComponent<UIFloatingModule>();
    // A rise of 10 in 1 s and the same back down, linear: 205 after 0.5 s, 210 at 1 s and 205
    // again at 1.5 s. One frame moves it by about 0.17, which the tolerance of 0.2 covers.
    floating.SetMotion(10.0f, 1.0f, Engine::Ease::Linear);
    node.SetActive(true);
    auto y = [&] { return node.GetComponent<Engine::RectTransform>()->AnchoredPosition().y; };
    Run(0.5);
    EXPECT_NEAR(y(), 205.0f, 0.2f);
    Run(1.0);
    EXPECT_NEAR(y(), 205.0f, 0.2f); // on its way back down
    node.SetActive(false);
    // The starting position is restored by the disable itself; no frame runs before this check.
    EXPECT_FLOAT_EQ(y(), 200.0f);
}
