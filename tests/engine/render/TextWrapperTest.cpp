/*
 * Checks where TextWrapper::Wrap breaks styled runs into lines. The measuring function is a stub
 * that gives each character a width of 10, so a limit of 50 means five characters. The table cases
 * pass a single plain run and compare the text of the lines, which LineTexts joins from their
 * pieces. Two further tests cover a word that spans two runs and a UTF-8 sequence cut off at the
 * end.
 */
#include "render/TextWrapper.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Every character is 10 px wide, whatever its byte length, so break points are easy to read off.
float Monospace(std::string_view text, std::size_t) {
    float w = 0;
    // Steps by whole characters, so a three-byte Hangul syllable counts 10, the same as an ASCII
    // letter.
    for (std::size_t i = 0; i < text.size(); i += TextWrapper::CodepointLength(text, i)) w += 10.0f;
    return w;
}

std::vector<std::string> LineTexts(const std::vector<TextWrapper::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string text;
        for (const auto& piece : line.pieces) text += piece.text;
        out.push_back(text);
    }
    return out;
}

std::vector<TextRun> Plain(std::string text) { return {TextRun{std::move(text), Color::White(), 40, false}}; }

struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class WrapCases : public ::testing::TestWithParam<Case> {};

TEST_P(WrapCases, BreaksWhereExpected) {
    const Case& c = GetParam();
    const auto lines = TextWrapper::Wrap(Plain(c.text), c.width, Monospace);
    EXPECT_EQ(LineTexts(lines), c.lines);
    for (const auto& line : lines) {
        // A width of 0 turns wrapping off, so there is no limit to hold the line to.
        if (c.width > 0) {
            EXPECT_LE(line.width, c.width) << c.text;
        }
    }
}

// The limit is inclusive: "ab cd" is exactly 50 wide and fits. A word too long for any line first
// moves to a fresh one and is split there, so "a bcdef" at 30 gives "a", "bcd", "ef" and does not
// fill the first line with "b".
INSTANTIATE_TEST_SUITE_P(
    Wrapping, WrapCases,
    ::testing::Values(
        Case{"fits", "ab cd", 50, {"ab cd"}}, Case{"breaksAtSpace", "ab cd ef", 50, {"ab cd", "ef"}},
        Case{"exactFit", "abcde", 50, {"abcde"}}, Case{"spacesAtBreakDropped", "ab   cd", 30, {"ab", "cd"}},
        Case{"longWordSplitsByCharacter", "abcdefgh", 30, {"abc", "def", "gh"}},
        Case{"koreanWithoutSpaces", "가나다라마바", 40, {"가나다라", "마바"}},
        Case{"koreanWords", "대장간에 오신 것을 환영합니다", 80, {"대장간에 오신", "것을 환영합니다"}},
        Case{"newlineAlwaysBreaks", "ab\ncd", 1000, {"ab", "cd"}},
        Case{"emptyLineKept", "ab\n\ncd", 1000, {"ab", "", "cd"}},
        Case{"leadingIndentKept", "  ab", 1000, {"  ab"}},
        Case{"noWrapWhenWidthZero", "ab cd ef gh", 0, {"ab cd ef gh"}},
        Case{"longWordAfterText", "a bcdef", 30, {"a", "bcd", "ef"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextWrapper, WordsCrossingStyleRunsStayTogetherAndPiecesAreMeasuredPerRun) {
    // "Gr" bold + "eat day" plain: "Great" must not break between the runs.
    std::vector<TextRun> runs{{"Gr", Color::White(), 40, true}, {"eat day", Color::White(), 40, false}};
    const auto lines = TextWrapper::Wrap(runs, 60, Monospace);
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"Great", "day"}));
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].run, 0u);
    EXPECT_EQ(lines[0].pieces[1].run, 1u);
    // "Gr" takes 20, so "eat" starts there. The line's width of 50 leaves out the space dropped at
    // the break.
    EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 20.0f);
    EXPECT_FLOAT_EQ(lines[0].width, 50.0f);
    EXPECT_EQ(lines[1].styleRun, 1u);
}

TEST(TextWrapper, MalformedUtf8NeverReadsPastTheEnd) {
    const std::string broken = std::string("ab") + '\xE0' + '\x80'; // a 3-byte lead cut short
    const auto lines = TextWrapper::Wrap(Plain(broken), 20, Monospace);
    // Where the broken bytes land is left open; joined together, the lines must give back each
    // input byte once and in order.
    std::string joined;
    for (const auto& text : LineTexts(lines)) joined += text;
    EXPECT_EQ(joined, broken);
}

} // namespace
