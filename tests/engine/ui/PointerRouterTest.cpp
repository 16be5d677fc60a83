/*
 * Checks which node a pointer event reaches and what buttons, scroll views and sliders do with it.
 * Events go straight into a PointerRouter, which finds the node under the point, looks upward for
 * a handler and keeps the pressed target until the release. Recorders write to one shared journal,
 * so a comparison covers both who heard an event and in what order. The canvas is 1080 by 2280
 * with y growing upward, and the positions in the tests rely on that.
 */
#include "ui/PointerRouter.hpp"
#include "scene/SceneManager.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/IPointerHandler.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/ScrollView.hpp"
#include "ui/Slider.hpp"
#include "ui/UiBuilder.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes "name.down", "name.up", "name.click" into a shared journal.
class Recorder : public Component, public IPointerHandler {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    void OnPointerDown(const PointerEventData&) override { _journal.push_back(_name + ".down"); }
    void OnPointerUp(const PointerEventData&) override { _journal.push_back(_name + ".up"); }
    void OnPointerClick(const PointerEventData&) override { _journal.push_back(_name + ".click"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

using Journal = std::vector<std::string>;

struct RouterFixture : ::testing::Test {
    Journal journal; // declared first: handlers still write to it while the scene is torn down
    SceneManager scenes;
    PointerRouter router;
    Node* canvas = nullptr;

    RouterFixture() {
        SceneManager::SetCurrent(&scenes);
        canvas = &UiBuilder::Canvas(scenes.SceneRoot(), "Canvas");
    }
    ~RouterFixture() override { SceneManager::SetCurrent(nullptr); }

    // A raycast-target image with a recorder, centred at `at`.
    Node& Target(Node& parent, const std::string& name, Vec2 at, Vec2 size = {200, 200}) {
        // Turns the centre into the lower left corner: a 200 by 200 target at {540, 1140} starts
        // at {440, 1040}.
        Node& node = UiBuilder(parent).Image(name, UiRect::At(Anchor::BottomLeft, at - size * 0.5f, size),
                                             Color::White());
        node.AddComponent<Recorder>(journal, name);
        return node;
    }

    void Down(Vec2 p) { router.Dispatch({InputEvent::Type::PointerDown, p}, scenes); }
    void Move(Vec2 p) { router.Dispatch({InputEvent::Type::PointerMove, p}, scenes); }
    void Up(Vec2 p) { router.Dispatch({InputEvent::Type::PointerUp, p}, scenes); }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
};

// The middle of the canvas, so a widget anchored at Center with no offset lies under it.
const Vec2 kCentre{540, 1140};

TEST_F(RouterFixture, TheLastDrawnTargetWins) {
    Target(*canvas, "Under", kCentre);
    // The two overlap: Under spans x 440 to 640 and Over 490 to 690. The centre is inside both,
    // while x 450, used below, is inside Under alone.
    Target(*canvas, "Over", kCentre + Vec2{50, 0});
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Over.down", "Over.up", "Over.click"}));

    journal.clear();
    Tap(kCentre - Vec2{90, 0}); // only the lower one reaches here
    EXPECT_EQ(journal, (Journal{"Under.down", "Under.up", "Under.click"}));
}

TEST_F(RouterFixture, AHigherSortingOrderWinsWhateverTheTreeOrder) {
    Node& top = UiBuilder::Canvas(scenes.SceneRoot(), "Popup", 10);
    Target(top, "Popup", kCentre);
    // Made last, so it would win if the order of creation decided; the popup's sorting order of 10
    // has to beat it.
    Target(*canvas, "Hud", kCentre); // the same spot on a canvas earlier in the tree
    canvas->GetComponent<Canvas>()->SetSortingOrder(0);
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Popup.down", "Popup.up", "Popup.click"}));

    journal.clear();
    canvas->GetComponent<Canvas>()->SetSortingOrder(11);
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Hud.down", "Hud.up", "Hud.click"}));
}

TEST_F(RouterFixture, HiddenAndDisabledTargetsAreIgnored) {
    Target(*canvas, "Under", kCentre);
    Node& over = Target(*canvas, "Over", kCentre);

    // Three ways to take the upper target out of the hit test: its node off, its image disabled,
    // or its image no raycast target. The recorder itself stays enabled in the last two, so it is
    // the image that makes a node hittable. Each tap must fall through to Under.
    over.SetActive(false);
    Tap(kCentre);
    over.SetActive(true);
    over.GetComponent<Image>()->SetEnabled(false);
    Tap(kCentre);
    over.GetComponent<Image>()->SetEnabled(true);
    over.GetComponent<Image>()->SetRaycastTarget(false);
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Under.down", "Under.up", "Under.click", "Under.down", "Under.up",
                                "Under.click", "Under.down", "Under.up", "Under.click"}));
    // Disables the Canvas component while its node stays active. Nothing is left to hit, so the
    // tap reports false.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(router.TapAt(kCentre, scenes));
}

TEST_F(RouterFixture, CanvasGroupsDecideWhetherPointersPassOrStop) {
    Target(*canvas, "Under", kCentre);
    // Added after Under, so it is drawn above it, and the group placed on it governs the target
    // inside.
    Node& overlay = UiBuilder(*canvas).Empty("Overlay", UiRect::Fill());
    Target(overlay, "Over", kCentre);
    auto& group = overlay.AddComponent<CanvasGroup>();

    group.SetBlocksRaycasts(false); // a fading-out popup: pointers fall through to what is beneath
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Under.down", "Under.up", "Under.click"}));

    journal.clear();
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false); // still covers what is beneath, but takes nothing itself
    // True means that the tap hit something, not that a handler heard it: the blocked target
    // absorbs it and the journal stays empty.
    EXPECT_TRUE(router.TapAt(kCentre, scenes));
    EXPECT_TRUE(journal.empty());

    // A group's alpha alone changes nothing for pointers.
    group.SetInteractable(true);
    group.SetAlpha(0.0f);
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Over.down", "Over.up", "Over.click"}));
}

TEST_F(RouterFixture, AClickNeedsDownAndUpOnTheSameTarget) {
    Target(*canvas, "A", {300, 1140});
    // A spans x 200 to 400 and B 680 to 880, so a pointer at either centre can hit no more than
    // one of them.
    Target(*canvas, "B", {780, 1140});

    Down({300, 1140});
    Up({780, 1140});
    EXPECT_EQ(journal, (Journal{"A.down", "A.up"})) << "released on B: A hears the up, nobody clicks";

    journal.clear();
    Down({300, 1140});
    Move({780, 1140}); // wanders off and back
    // Not the point where the press began, but still on A: a click asks for the same target, not
    // the same position.
    Up({320, 1150});
    EXPECT_EQ(journal, (Journal{"A.down", "A.up", "A.click"}));

    journal.clear();
    Down({540, 200}); // on nothing
    Up({300, 1140});
    EXPECT_TRUE(journal.empty());
}

TEST_F(RouterFixture, TheNearestAncestorWithAHandlerTakesTheHit) {
    Node& button = UiBuilder(*canvas).Button("BTN_Forge", UiRect::At(Anchor::Center, {}, {400, 160}),
                                             Color::White(), "제작");
    int clicks = 0;
    button.GetComponent<Button>()->AddClickListener([&] { ++clicks; });
    // The caption is a raycast target here, so the hit lands on the child first.
    button.FindChild("Label")->GetComponent<Label>()->SetRaycastTarget(true);
    // Raycast gives the node that was hit, here the caption. The search for a handler comes
    // afterwards, when the tap is dispatched, and climbs to the button.
    EXPECT_EQ(PointerRouter::Raycast(kCentre, scenes), button.FindChild("Label"));
    EXPECT_TRUE(router.TapAt(kCentre));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RouterFixture, TapNodeGoesStraightToTheNodeUnlessItIsHidden) {
    Node& target = Target(*canvas, "Target", kCentre);
    Target(*canvas, "Cover", kCentre); // TapNode does not care what covers it
    // The cover lies on top and would take a tap aimed at this point, so the journal shows that no
    // hit test by position took place.
    EXPECT_TRUE(router.TapNode(target));
    EXPECT_EQ(journal, (Journal{"Target.down", "Target.up", "Target.click"}));

    journal.clear();
    canvas->SetActive(false);
    EXPECT_FALSE(router.TapNode(target));
    canvas->SetActive(true);
    // The group sits on the canvas, an ancestor, and still silences the target. As with TapAt, the
    // result is true although no handler runs; a hidden node gives false.
    canvas->AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_TRUE(router.TapNode(target));
    EXPECT_TRUE(journal.empty());
}

TEST_F(RouterFixture, ButtonsFollowListenersInteractableAndPressScale) {
    Node& node =
        UiBuilder(*canvas).Button("BTN", UiRect::At(Anchor::Center, {}, {400, 160}), Color::White(), "");
    auto& button = *node.GetComponent<Button>();
    Journal calls;
    // The value returned when adding a listener is the key for removing it later.
    const auto first = button.AddClickListener([&] { calls.push_back("first"); });
    button.AddClickListener([&] { throw std::runtime_error("a failing listener"); });
    button.AddClickListener([&] { calls.push_back("third"); });

    Down(kCentre);
    // The button shrinks while held and has to return to full size on release, even though one of
    // its listeners throws.
    EXPECT_FLOAT_EQ(node.LocalScale().x, 0.95f);
    Up(kCentre);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
    EXPECT_EQ(calls, (Journal{"first", "third"})) << "one listener throwing does not stop the others";

    calls.clear();
    EXPECT_TRUE(button.RemoveClickListener(first));
    // The key has been used up, so a second removal finds nothing and reports false.
    EXPECT_FALSE(button.RemoveClickListener(first));
    router.TapAt(kCentre);
    EXPECT_EQ(calls, (Journal{"third"}));

    calls.clear();
    button.SetInteractable(false);
    router.TapAt(kCentre);
    EXPECT_TRUE(calls.empty());
    // A press that the button refuses must not leave it at the pressed scale either.
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
}

TEST_F(RouterFixture, AClickThatDestroysItsButtonIsSafe) {
    Node& node = UiBuilder(*canvas).Button("BTN_Close", UiRect::At(Anchor::Center, {}, {400, 160}),
                                           Color::White(), "닫기");
    int clicks = 0;
    node.GetComponent<Button>()->AddClickListener([&] {
        ++clicks;
        node.Destroy();
    });
    // Comes after the listener that destroys the button and must not run: the count stays at 1,
    // where running it would give 2.
    node.GetComponent<Button>()->AddClickListener([&] { ++clicks; });
    router.TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(router.TapAt(kCentre)) << "the button is gone";
}

TEST_F(RouterFixture, DraggingAScrollViewCancelsTheClickAndScrolls) {
    Node& view = UiBuilder(*canvas).ScrollView("Scroll", UiRect::At(Anchor::Center, {}, {600, 400}));
    auto& scroll = *view.GetComponent<ScrollView>();
    UiBuilder content(*scroll.Content());
    int clicks = 0;
    std::vector<Node*> rows;
    // Five rows of 200 make 1000 units of content in a viewport 400 high, which leaves 600 to
    // scroll.
    for (int i = 0; i < 5; ++i) {
        Node& row = content.Button("Row" + std::to_string(i), UiRect::At(Anchor::TopLeft, {}, {0, 200}),
                                   Color::White(), "");
        row.GetComponent<Button>()->AddClickListener([&clicks] { ++clicks; });
        rows.push_back(&row);
    }
    // The viewport spans y 940..1340; the first row fills its top half.
    const Vec2 onFirstRow{540, 1240};
    Down(onFirstRow);
    // Dragging upward raises the offset by the distance moved. The scroll view takes the press
    // over from the row, so the release that follows is no click, although it began on a button.
    Move(onFirstRow + Vec2{0, 150});
    Up(onFirstRow + Vec2{0, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll.ScrollOffset().y, 150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rows[0]->LocalScale().x, 1.0f) << "the press was released when the drag took over";

    // Dragging far past the end stops at the last row.
    Down(onFirstRow);
    Move(onFirstRow + Vec2{0, 5000});
    Up(onFirstRow + Vec2{0, 5000});
    // At offset 600 the third row spans y 1340 to 1540. The point at 1400 below is therefore over
    // a row but above the viewport's edge at 1340, and it is the mask that makes the raycast find
    // nothing.
    EXPECT_NEAR(scroll.ScrollOffset().y, 1000.0f - 400.0f, 1e-3f);

    // Scrolled to the end, the first row is outside the viewport: the mask stops it taking taps
    // that land outside, and a tap inside reaches a visible row.
    EXPECT_EQ(PointerRouter::Raycast({540, 1400}, scenes), nullptr);
    // The last row now spans y 940 to 1140, so this tap lands on it. It gives the first click of
    // the test, as both drags gave none.
    router.TapAt({540, 1000});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RouterFixture, ASliderFollowsThePointerWithinItsRange) {
    Node& node = UiBuilder(*canvas).Slider("SLD_Volume", UiRect::At(Anchor::Center, {}, {800, 60}),
                                           Color::Black(), Color::White());
    auto& slider = *node.GetComponent<Slider>();
    auto& fill = *node.FindChild("Fill")->GetComponent<Image>();
    std::vector<float> heard;
    slider.AddValueChangedListener([&](float v) { heard.push_back(v); });
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);

    // The fraction is (340 - 140) / 800 = 0.25, which on a range of 0 to 10 is 2.5. The fill below
    // shows 3 / 10, so it follows the rounded value and not the pointer.
    router.TapAt({140 + 200, 1140}); // a quarter along: x 140..940
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f) << "2.5 rounds to a whole number";
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.3f);

    // The middle of the track gives 5. The move far to the right is held at 10, and the release at
    // the same point changes nothing, so it adds no further call.
    Down({540, 1140});
    Move({2000, 1140}); // far past the end
    Up({2000, 1140});
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    // The listener was added before the range and rounding were set, and the list still begins
    // with 3, so setting those up told it nothing.
    EXPECT_EQ(heard, (std::vector<float>{3, 5, 10})) << "one call per change";

    // A range with equal ends has no width to place a value in; the slider keeps 0 to 10.
    slider.SetRange(5, 5); // refused
    EXPECT_FLOAT_EQ(slider.Max(), 10.0f);
}

} // namespace
