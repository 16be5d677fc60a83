/*
 * Runs tagged strings through RichText::Parse and compares the returned runs, field by field, with
 * expectations written by hand. Each table row becomes a test of its own, and all of them start
 * from the same base style, so a run that is white, size 40 and not bold has simply kept that
 * base. A separate test checks that Strip drops recognised tags and leaves the rest of the text as
 * it was.
 */
#include "render/RichText.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

const TextRun kBase{"", Color::White(), 40.0f, false};

struct Expected {
    std::string text;
    Color color;
    float size;
    bool bold;
};

struct Case {
    const char* name;
    std::string input;
    std::vector<Expected> runs;
};

const Color kRed = Color::Rgb255(255, 0, 0);
// 128 is hex 80, the alpha byte in the "#00FF0080" rows, so the exact colour comparison below can
// hold.
const Color kGreenHalf = Color::Rgb255(0, 255, 0, 128);

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, SplitsIntoStyledRuns) {
    const Case& c = GetParam();
    const auto runs = RichText::Parse(c.input, kBase);
    // Has to stop the test on a mismatch: the loop indexes c.runs by positions in `runs`, so a
    // longer result would read past the expected ones.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input << " run " << i;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.input << " run " << i;
        EXPECT_EQ(runs[i].size, c.runs[i].size) << c.input << " run " << i;
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.input << " run " << i;
    }
}

// A rejected tag stays in the text and does not split it: "a</b>" with nothing open comes back as
// one run. Tags that enclose no text add no run, so "<b></b>" gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", "골드 100", {{"골드 100", Color::White(), 40, false}}},
        Case{"colour",
             "a<color=#FF0000>빨강</color>b",
             {{"a", Color::White(), 40, false}, {"빨강", kRed, 40, false}, {"b", Color::White(), 40, false}}},
        Case{"colourWithAlpha", "<color=#00FF0080>x</color>", {{"x", kGreenHalf, 40, false}}},
        Case{"namedColour", "<color=red>x</color>", {{"x", kRed, 40, false}}},
        Case{"nested",
             "<b>굵게 <size=60>크게</size></b>",
             {{"굵게 ", Color::White(), 40, true}, {"크게", Color::White(), 60, true}}},
        Case{"innermostColourWins",
             "<color=#FF0000><color=#00FF0080>g</color>r</color>",
             {{"g", kGreenHalf, 40, false}, {"r", kRed, 40, false}}},
        Case{"unknownTagIsText", "<i>x</i>", {{"<i>x</i>", Color::White(), 40, false}}},
        Case{"badColourIsText",
             "<color=#GG0000>x</color>",
             {{"<color=#GG0000>x</color>", Color::White(), 40, false}}},
        Case{"closingNothingIsText", "a</b>", {{"a</b>", Color::White(), 40, false}}},
        Case{"sizeOutOfRangeIsText", "<size=0>x", {{"<size=0>x", Color::White(), 40, false}}},
        Case{"unclosedBracket",
             "1 < 2 <b>x</b>",
             {{"1 < 2 ", Color::White(), 40, false}, {"x", Color::White(), 40, true}}},
        Case{"unclosedTagRunsToEnd", "<b>끝까지", {{"끝까지", Color::White(), 40, true}}},
        Case{"onlyTags", "<b></b>", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, StripRemovesOnlyRecognisedTags) {
    EXPECT_EQ(RichText::Strip("<color=#FFD040>대장간</color> <b>Lv.3</b> <i>x</i>"), "대장간 Lv.3 <i>x</i>");
}

} // namespace
