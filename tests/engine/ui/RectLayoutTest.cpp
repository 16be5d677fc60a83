/*
 * Checks how UI rects are resolved: nodes are built under a canvas, WorldRect is read back and
 * compared with sums done by hand. LayoutFixture supplies the scene, a canvas of 1080 by 2280 and
 * an off-round parent, and Make places a child by anchor, pivot offset and size. Plain anchors
 * resolve on reading, but the layout groups move their children only when Apply is called, so
 * those tests set up the children first, then apply, then measure. World y runs upwards, so tops
 * are found by adding heights and rows are counted down from there.
 */
#include "scene/SceneManager.hpp"
#include "ui/Anchor.hpp"
#include "ui/Canvas.hpp"
#include "ui/GridLayout.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiRect.hpp"
#include "ui/VerticalLayout.hpp"
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares field by field with a small tolerance, since anchor fractions and scales leave rounding
// errors. The checks are non-fatal, so one failure still reports the other three fields.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct LayoutFixture : ::testing::Test {
    SceneManager scenes;
    Node* canvas = nullptr;
    Node* odd = nullptr; // a 333x517 parent at (17, 29), to catch sums that only work for round sizes

    // The scene manager is made current before the first node is built, and the canvas must exist
    // before the odd parent that hangs from it.
    LayoutFixture() {
        SceneManager::SetCurrent(&scenes);
        canvas = &UiBuilder::Canvas(scenes.SceneRoot(), "Canvas");
        odd = &UiBuilder(*canvas).Empty("Odd", UiRect::At(Anchor::BottomLeft, {17, 29}, {333, 517}));
    }
    // The global pointer refers to a member of this fixture. The destructor body runs before
    // members are destroyed, so it is cleared while the manager is still alive.
    ~LayoutFixture() override { SceneManager::SetCurrent(nullptr); }

    // Position is the offset of the pivot from the anchor. The result is a reference into the new
    // node's component, so it is valid only as long as that node.
    RectTransform& Make(Node& parent, const char* name, AnchorPreset anchor, Vec2 pos, Vec2 size) {
        return *UiBuilder(parent).Empty(name, UiRect::At(anchor, pos, size)).GetComponent<RectTransform>();
    }
};

// On an axis where the anchors coincide, size is the actual size. On a stretched axis it is added
// to the parent's span, so 0 fills the parent and a negative value shrinks the rect.
struct AnchorCase {
    const char* name;
    bool inOdd;
    AnchorPreset anchor;
    Vec2 position;
    Vec2 size;
    Rect expected;
};

class AnchorCases : public LayoutFixture, public ::testing::WithParamInterface<AnchorCase> {};

// Expected rects worked out by hand from the parent's corners (y up).
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorCases,
    ::testing::Values(
        AnchorCase{"centreOfFrame", false, Anchor::Center, {0, 0}, {200, 100}, {440, 1090, 200, 100}},
        AnchorCase{"topLeftOfFrame", false, Anchor::TopLeft, {20, -30}, {100, 50}, {20, 2200, 100, 50}},
        AnchorCase{
            "topCenterOfFrame", false, Anchor::TopCenter, {0, -100}, {600, 120}, {240, 2060, 600, 120}},
        AnchorCase{"bottomRightOfOdd", true, Anchor::BottomRight, {-5, 7}, {50, 60}, {295, 36, 50, 60}},
        AnchorCase{"centreOfOdd", true, Anchor::Center, {0, 0}, {33, 17}, {167, 279, 33, 17}},
        AnchorCase{"stretchFillsOdd", true, Anchor::Stretch, {0, 0}, {0, 0}, {17, 29, 333, 517}},
        AnchorCase{"topStretchOdd", true, Anchor::TopStretch, {0, -10}, {-20, 40}, {27, 496, 313, 40}},
        AnchorCase{"rightStretchOdd", true, Anchor::RightStretch, {-4, 0}, {30, -100}, {316, 79, 30, 417}}),
    [](const auto& info) { return std::string(info.param.name); });

// For topStretchOdd the width is 333 - 20 = 313, centred at x = 17 + 10 = 27. The parent's top is
// 546, the offset lowers the rect's top to 536, and the height of 40 puts y at 496.
TEST_P(AnchorCases, ComputesTheRectFromAnchorsPivotPositionAndSize) {
    const AnchorCase& c = GetParam();
    auto& rt = Make(c.inOdd ? *odd : *canvas, "Probe", c.anchor, c.position, c.size);
    ExpectRect(rt.WorldRect(), c.expected, c.name);
}

TEST_F(LayoutFixture, InsetAndCustomAnchorsInAnOddParent) {
    // The insets read left, top, right, bottom: x = 17 + 10, y = 29 + 40, width = 333 - 10 - 30
    // and height = 517 - 20 - 40.
    auto& inset =
        *UiBuilder(*odd).Empty("Inset", UiRect::Inset(10, 20, 30, 40)).GetComponent<RectTransform>();
    ExpectRect(inset.WorldRect(), {27, 69, 293, 457}, "inset");

    // Anchors a quarter in from each side at mid-height, pivot on the left.
    auto& custom = Make(*odd, "Custom", {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.0f, 0.5f}}, {3, 4}, {10, 20});
    // The anchors span half of 333, so the width is 166.5 + 10 = 176.5. The left pivot sits at 17
    // + 83.25 + 3 = 103.25. Vertically the pivot is at 29 + 258.5 + 4 = 291.5, less half the
    // height of 20.
    ExpectRect(custom.WorldRect(), {103.25f, 281.5f, 176.5f, 20}, "custom");
    EXPECT_NEAR(custom.LocalSize().x, 176.5f, 1e-3f);
}

TEST_F(LayoutFixture, ScaleActsAboutThePivotAndCarriesToChildren) {
    // At half scale 400x200 becomes 200x100 around the same centre (540, 1140). The child then
    // hangs from the scaled top left corner (440, 1190): 10 right, 5 down, 50x25 in size.
    auto& parent = Make(*canvas, "Parent", Anchor::Center, {0, 0}, {400, 200});
    parent.GetNode().SetLocalScale({0.5f, 0.5f});
    auto& child = Make(parent.GetNode(), "Child", Anchor::TopLeft, {20, -10}, {100, 50});

    ExpectRect(parent.WorldRect(), {440, 1090, 200, 100}, "parent");
    // The child's offset and size shrink with its parent.
    ExpectRect(child.WorldRect(), {450, 1160, 50, 25}, "child");
    // LocalSize leaves the scale out, while WorldRect includes it.
    EXPECT_NEAR(child.LocalSize().x, 100.0f, 1e-3f);

    // A scale of zero (the start of a pop-in) must not lose the unscaled size layouts rely on.
    parent.GetNode().SetLocalScale({0.0f, 0.0f});
    EXPECT_NEAR(child.LocalSize().y, 50.0f, 1e-3f);
    EXPECT_EQ(child.WorldRect().width, 0.0f);
}

TEST_F(LayoutFixture, ANodeWithoutRectTransformPassesItsParentsRectThrough) {
    // A plain child gets no RectTransform, so Inner has to look past it to find the rect it
    // stretches over.
    Node& group = odd->AddChild("Group");
    auto& inner = Make(group, "Inner", Anchor::Stretch, {0, 0}, {0, 0});
    ExpectRect(inner.WorldRect(), {17, 29, 333, 517}, "inner");
}

TEST_F(LayoutFixture, SetLocalSizeWorksWithStretchedAnchors) {
    auto& rt = *UiBuilder(*odd).Empty("S", UiRect::Inset(10, 10, 10, 10)).GetComponent<RectTransform>();
    // With stretched anchors a size cannot be stored directly: a width of 100 in a parent of 333
    // corresponds to a size delta of -233. Storing 100 as the delta would give 433.
    rt.SetLocalSize({100, 50});
    EXPECT_NEAR(rt.LocalSize().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rt.LocalSize().y, 50.0f, 1e-3f);
    EXPECT_NEAR(rt.WorldRect().Center().x, 17 + 333 / 2.0f, 1e-3f); // still centred
}

TEST_F(LayoutFixture, ContainsIsInclusiveLowExclusiveHigh) {
    // The box covers x from 100 up to but not including 150, and y from 200 up to but not
    // including 240. Two boxes sharing an edge therefore never both contain a point on it.
    auto& rt = Make(*canvas, "Box", Anchor::BottomLeft, {100, 200}, {50, 40});
    EXPECT_TRUE(rt.Contains({100, 200}));
    EXPECT_TRUE(rt.Contains({149.9f, 239.9f}));
    EXPECT_FALSE(rt.Contains({150, 220}));
    EXPECT_FALSE(rt.Contains({120, 240}));
    EXPECT_FALSE(rt.Contains({99.9f, 220}));
}

TEST_F(LayoutFixture, WorldSpaceCanvasIsSizedByItsOwnRect) {
    // This node has no parent canvas to take a size from. Its pivot lies at the bottom centre, so
    // the frame runs from -60 to 60 in x and upwards from 0.
    Node& node = scenes.CreateNode("HpBar");
    node.AddComponent<Canvas>().SetMode(Canvas::RenderMode::WorldSpace);
    auto& rt = node.AddComponent<RectTransform>();
    rt.SetSizeDelta({120, 16});
    rt.SetPivot({0.5f, 0.0f});
    ExpectRect(RectTransform::FrameOf(node).rect, {-60, 0, 120, 16}, "world canvas");
}

TEST_F(LayoutFixture, VerticalLayoutStacksWithPaddingSpacingAndAlignment) {
    auto& column = Make(*odd, "Column", Anchor::TopLeft, {0, 0}, {300, 400});
    auto& layout = column.GetNode().AddComponent<VerticalLayout>();
    // Padding reads left, right, top, bottom, unlike the order of UiRect::Inset. Mixing them up
    // would move the 30 from the top to the right side.
    layout.SetPadding({10, 20, 30, 0});
    layout.SetSpacing(5);
    layout.SetChildAlignment(LayoutGroup::Alignment::UpperCenter);
    auto& a = Make(column.GetNode(), "A", Anchor::Stretch, {}, {-100, -350}); // 200 x 50 from stretch
    auto& hidden = Make(column.GetNode(), "Hidden", Anchor::Center, {}, {80, 80});
    // An inactive child takes neither height nor spacing. Counting it would push B down by another
    // 85.
    hidden.GetNode().SetActive(false);
    // The layout overrides the child's own offset, so (7, 7) leaves no trace in the expected rect.
    auto& b = Make(column.GetNode(), "B", Anchor::Center, {7, 7}, {100, 20});
    layout.Apply();

    // Column: x 17..317, top at 29 + 517 = 546. Inner width 270 from x 27; top padding 30.
    ExpectRect(a.WorldRect(), {27 + 35, 546 - 30 - 50, 200, 50}, "A keeps its size");
    // Centring in the inner width of 270 gives (270 - 200) / 2 = 35 for A and (270 - 100) / 2 = 85
    // for B.
    ExpectRect(b.WorldRect(), {27 + 85, 546 - 30 - 50 - 5 - 20, 100, 20}, "B below A, hidden skipped");
    layout.Apply();
    ExpectRect(b.WorldRect(), {27 + 85, 546 - 30 - 50 - 5 - 20, 100, 20}, "applying again changes nothing");

    // Fitting replaces the column's height of 400 with padding, visible children and the single
    // gap between them, 105 in all.
    layout.SetFitContent(true);
    layout.Apply();
    EXPECT_NEAR(column.LocalSize().y, 30 + 50 + 5 + 20 + 0, 1e-3f);
}

TEST_F(LayoutFixture, BuilderRowsRunDownFromTheTop) {
    UiBuilder ui(*odd);
    // The arguments are the gap above the first row, the spacing between rows and the side margin.
    // Each Row call moves the position down, so the order of these calls sets the order on screen.
    ui.BeginColumn(40, 20, 15);
    Node& title = ui.Label("TXT_Title", ui.Row(100), "제목");
    Node& button = ui.Button("BTN_Ok", ui.Row(60), Color::White(), "확인");
    ui.Skip(30);
    Node& last = ui.Empty("Last", ui.Row(10));
    // The odd parent's top is 29 + 517 = 546; rows span its width less 15 on each side.
    ExpectRect(title.GetComponent<RectTransform>()->WorldRect(), {32, 546 - 40 - 100, 303, 100}, "title");
    // The button starts 40 + 100 + 20 = 160 below the top. The next row would start at 160 + 60 +
    // 20 = 240, and Skip adds its 30 to that spacing, giving 270.
    ExpectRect(button.GetComponent<RectTransform>()->WorldRect(), {32, 546 - 160 - 60, 303, 60}, "button");
    ExpectRect(last.GetComponent<RectTransform>()->WorldRect(), {32, 546 - 270 - 10, 303, 10},
               "after a skip");
    EXPECT_EQ(button.FindChild("Label")->Path(), "Canvas/Odd/BTN_Ok/Label");
}

// The last column needs no gap after it, so the count is (340 + 20) / 120 = 3. Dividing 340 by 120
// would find only 2.
TEST_F(LayoutFixture, GridFitsColumnsToTheWidth) {
    auto& box = Make(*canvas, "Grid", Anchor::TopLeft, {0, 0}, {350, 500});
    auto& grid = box.GetNode().AddComponent<GridLayout>();
    grid.SetCellSize({100, 60});
    grid.SetCellSpacing({20, 10});
    grid.SetPadding({5, 5, 5, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Make(box.GetNode(), "Cell", Anchor::Center, {}, {1, 1}));
    // Inner width 340 holds 3 cells (3 * 100 + 2 * 20 = 340) exactly.
    EXPECT_EQ(grid.ColumnCount(), 3);
    grid.Apply();
    // The 1x1 size of the children is replaced by the cell size. Columns step by 120, so the third
    // starts at 5 + 240; rows step by 70, so the fourth cell drops to the second row.
    ExpectRect(cells[0]->WorldRect(), {5, 2280 - 5 - 60, 100, 60}, "first");
    ExpectRect(cells[2]->WorldRect(), {245, 2280 - 5 - 60, 100, 60}, "end of row");
    ExpectRect(cells[3]->WorldRect(), {5, 2280 - 5 - 130, 100, 60}, "second row");
    // Five cells in three columns make two rows, which need 140 with padding and one gap. The
    // half-empty second row counts in full.
    grid.SetFitContent(true);
    grid.Apply();
    EXPECT_NEAR(box.LocalSize().y, 5 + 60 + 10 + 60 + 5, 1e-3f);
}

} // namespace
