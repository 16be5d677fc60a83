/*
 * Checks that layouts run again when something they read changes and rest when nothing does. A
 * small nested screen is built once per test, a scene update plays the part of a frame, and the
 * resulting rectangles are compared with those from applying the layouts by hand. Counting
 * wrappers around the layouts show whether a frame applied any of them.
 */
#include "scene/SceneManager.hpp"
#include "ui/Anchor.hpp"
#include "ui/Canvas.hpp"
#include "ui/HorizontalLayout.hpp"
#include "ui/LayoutElement.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiRect.hpp"
#include "ui/VerticalLayout.hpp"
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

// Stands in for a real layout: the scene reaches it through the virtual Apply, and the qualified
// call then runs the real work without calling itself again.
template <class Layout>
struct Counting : Layout {
    int applies = 0;
    void Apply() override {
        ++applies;
        Layout::Apply();
    }
};

// A panel holding a row of a fixed child, a flexible one with a column inside (its children
// follow the column's width) and a spare; beside the panel, a badge no layout reads.
struct RefreshFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 64.0f;
    SceneManager scenes;
    RectTransform* panel = nullptr;
    Counting<HorizontalLayout>* row = nullptr;
    Counting<VerticalLayout>* column = nullptr;
    RectTransform* fixed = nullptr;
    RectTransform* flexible = nullptr;
    RectTransform* inner = nullptr;
    RectTransform* spare = nullptr;
    RectTransform* badge = nullptr;

    RefreshFixture() {
        // Set before any node is made and cleared in the destructor body, while scenes still
        // exists, so the current pointer does not outlive the manager.
        SceneManager::SetCurrent(&scenes);
        Node& canvas = UiBuilder::Canvas(scenes.SceneRoot(), "Canvas");
        panel = &Rect(UiBuilder(canvas).Empty("Panel", UiRect::At(Anchor::TopLeft, {40, -60}, {700, 300})));
        badge = &Rect(UiBuilder(canvas).Empty("Badge", UiRect::At(Anchor::TopRight, {-20, -20}, {50, 50})));
        Node& rowNode = UiBuilder(panel->GetNode()).Empty("Row", UiRect::Fill());
        row = &rowNode.AddComponent<Counting<HorizontalLayout>>();
        row->SetPadding({10, 20, 5, 5});
        row->SetSpacing(8);
        row->SetChildAlignment(LayoutGroup::Alignment::MiddleLeft);
        UiBuilder inRow(rowNode);
        fixed = &Rect(inRow.Empty("Fixed", UiRect::At(Anchor::Center, {}, {120, 90})));
        flexible = &Rect(inRow.Empty("Flexible", UiRect::At(Anchor::Center, {}, {10, 200})));
        flexible->GetNode().AddComponent<LayoutElement>().SetFlexibleWidth(1);
        spare = &Rect(inRow.Empty("Spare", UiRect::At(Anchor::Center, {}, {60, 60})));
        // This node is both a child of the row and the parent of the column, so a width given by
        // the row has to travel on to the column's own children.
        column = &flexible->GetNode().AddComponent<Counting<VerticalLayout>>();
        column->SetControlChildWidth(true);
        inner = &Rect(UiBuilder(flexible->GetNode()).Empty("Inner", UiRect::At(Anchor::Center, {}, {1, 40})));
        // The first frame places everything, so the tests start from settled rectangles and not
        // from the sizes given above.
        scenes.Update(kFrame);
    }
    ~RefreshFixture() override { SceneManager::SetCurrent(nullptr); }

    // Inside the fixture this name hides the Engine::Rect type, which is why the type is spelled
    // out in full below. The node must have a RectTransform, as the pointer is dereferenced
    // unchecked.
    static RectTransform& Rect(Node& node) { return *node.GetComponent<RectTransform>(); }

    // The badge is left out because no layout places it. The order is fixed, so an index in a
    // failure message names the same rectangle in both lists.
    std::vector<Engine::Rect> Rects() const {
        std::vector<Engine::Rect> out;
        for (const RectTransform* rt : {panel, fixed, flexible, inner, spare}) out.push_back(rt->WorldRect());
        return out;
    }
    // What applying every layout from scratch gives, the inner one first.
    std::vector<Engine::Rect> FullyApplied() {
        // The column runs again after the row, because the row may have just changed the width
        // that the column hands to its children. These calls move the real rectangles and raise
        // the counters too, so a result to compare must be read beforehand.
        column->Apply();
        row->Apply();
        column->Apply();
        return Rects();
    }
    // A running total that includes the fixture's own first frame, so compare it with an earlier
    // reading and not with zero.
    int Applies() const { return row->applies + column->applies; }
};

void ExpectSame(const std::vector<Engine::Rect>& actual, const std::vector<Engine::Rect>& expected) {
    // Stops this helper before the loop could index past the shorter list; the calling test itself
    // goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "rect " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "rect " << i;
        EXPECT_FLOAT_EQ(actual[i].width, expected[i].width) << "rect " << i;
        EXPECT_FLOAT_EQ(actual[i].height, expected[i].height) << "rect " << i;
    }
}

} // namespace

// Layouts skip frames with nothing new: each change a layout reads must still bring it round, so
// one refresh gives what applying everything from scratch does.
TEST_F(RefreshFixture, EveryChangeALayoutReadsIsPlacedByTheNextFrame) {
    struct Change {
        const char* name;
        std::function<void(RefreshFixture&)> apply;
    };
    // The changes pile up, as nothing is undone between cases, so their order matters. The fixed
    // child is resized and moved before it is switched off, and from the flexible weight case on,
    // two children share the spare width.
    const std::vector<Change> changes = {
        {"the panel grows (the row, the flexible child and its column follow)",
         [](RefreshFixture& f) {
             f.panel->SetSizeDelta({900, 340});
         }},
        {"a child's size",
         [](RefreshFixture& f) {
             f.fixed->SetSizeDelta({150, 70});
         }},
        {"a child's pivot",
         [](RefreshFixture& f) {
             f.spare->SetPivot({0.0f, 1.0f});
         }},
        {"a child moved from outside",
         [](RefreshFixture& f) {
             f.fixed->SetAnchoredPosition({333, 44});
         }},
        {"a flexible weight",
         [](RefreshFixture& f) { f.spare->GetNode().AddComponent<LayoutElement>().SetFlexibleWidth(1); }},
        {"the spacing", [](RefreshFixture& f) { f.row->SetSpacing(30); }},
        {"the padding",
         [](RefreshFixture& f) {
             f.row->SetPadding({0, 0, 0, 0});
         }},
        {"the alignment",
         [](RefreshFixture& f) { f.row->SetChildAlignment(LayoutGroup::Alignment::LowerRight); }},
        {"a child switched off", [](RefreshFixture& f) { f.fixed->GetNode().SetActive(false); }},
        {"a child added",
         [](RefreshFixture& f) {
             UiBuilder(f.row->GetNode()).Empty("Added", UiRect::At(Anchor::Center, {}, {77, 77}));
         }},
        {"the order of children", [](RefreshFixture& f) { f.spare->GetNode().SetSiblingIndex(0); }},
        {"the column's own padding",
         [](RefreshFixture& f) {
             f.column->SetPadding({4, 6, 8, 0});
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        const auto before = Rects();
        change.apply(*this);
        // Read before the frame runs, to catch what the change does by itself. A child moved from
        // outside differs here but is back in place after the update, so comparing before with
        // refreshed alone would call that case empty.
        const auto changed = Rects();
        scenes.Update(kFrame);
        const auto refreshed = Rects();
        // A moved child or a new pivot is put back where it was; every other change moves something.
        EXPECT_TRUE(changed != before || refreshed != before) << "the case changes nothing";
        // The frame's result was copied above, so applying everything here cannot alter the side
        // being tested.
        ExpectSame(refreshed, FullyApplied());
    }
}

// The point of it: a screen at rest, or one whose only motion no layout reads (a badge bobbing,
// a scale punch), applies no layout at all.
TEST_F(RefreshFixture, FramesWithNothingALayoutReadsApplyNoLayout) {
    // One more frame on top of the fixture's, so that work left over from building the screen is
    // not counted against the loop.
    scenes.Update(kFrame);
    const int settled = Applies();
    for (int i = 0; i < 8; ++i) {
        badge->SetAnchoredPosition({-20.0f, -20.0f - static_cast<float>(i)});
        badge->SetSizeDelta({50.0f + static_cast<float>(i), 50.0f});
        // The scale runs from 1 to 1.875. It changes how large the row appears in the world but
        // not the sizes its layout works with.
        panel->GetNode().SetLocalScale({1.0f + 0.125f * static_cast<float>(i), 1.0f});
        scenes.Update(kFrame);
    }
    EXPECT_EQ(Applies(), settled);
    // One unit wider than before. This shows that the steady count above came from layouts at rest
    // and not from counters that no longer move.
    fixed->SetSizeDelta({121, 90});
    scenes.Update(kFrame);
    EXPECT_GT(Applies(), settled);
}
