/*
 * Splits marked-up text into styled runs in one pass from left to right. Parse finds each
 * candidate tag and hands its inside to RunBuilder, which updates its style state or refuses the
 * tag; a refused tag goes back through Append as plain text. Bold, colour and size are tracked
 * separately, so tags of different kinds may close in any order, and tags still open at the end
 * need no closing.
 */
#include "render/RichText.hpp"
#include "ui/HtmlColor.hpp"
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a number, so "12px" is refused and not read as 12.
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (!std::isfinite(size) || size < 1.0f || size > 500.0f) return std::nullopt;
    return size;
}

// Builds the run list while the tags open and close.
class RunBuilder {
public:
    explicit RunBuilder(const TextRun& base) : _base(base) {}

    void Append(std::string_view text) {
        if (text.empty()) return;
        // Style is compared only when text arrives, so tags that open and close around nothing
        // leave no run and do not split their surroundings.
        TextRun style = Current();
        if (_runs.empty() || !_runs.back().SameStyle(style)) {
            // Current copies the base run with its text, which must not leak into the output.
            style.text.clear();
            _runs.push_back(std::move(style));
        }
        _runs.back().text.append(text);
    }

    // Applies a tag; false when it is not one we understand in this position.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++_bold;
            return true;
        }
        if (tag == "/b") {
            if (_bold == 0) return false;
            --_bold;
            return true;
        }
        if (tag == "/color") return Pop(_colors);
        if (tag == "/size") return Pop(_sizes);
        if (tag.starts_with("color=")) {
            auto color = RichText::ParseColor(Unquote(tag.substr(6)));
            if (!color) return false;
            _colors.push_back(*color);
            return true;
        }
        if (tag.starts_with("size=")) {
            auto size = ParseSize(Unquote(tag.substr(5)));
            if (!size) return false;
            _sizes.push_back(*size);
            return true;
        }
        return false;
    }

    // Moves the runs out, so call it once, after the last Append.
    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    static std::string_view Unquote(std::string_view v) {
        // The length check stops a single quote character from matching itself as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            return v.substr(1, v.size() - 2);
        return v;
    }

    TextRun Current() const {
        TextRun run = _base;
        // The innermost open colour wins, and popping it brings back the one outside it.
        if (!_colors.empty()) run.color = _colors.back();
        if (!_sizes.empty()) run.size = _sizes.back();
        // Bold is a count, so in "<b><b>x</b>y</b>" the y stays bold. Tags cannot switch off a
        // bold base.
        run.bold = _base.bold || _bold > 0;
        return run;
    }

    TextRun _base;
    int _bold = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    std::vector<TextRun> _runs;
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) { return HtmlColor::Parse(value); }

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
    RunBuilder builder(base);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) {
            builder.Append(text.substr(pos));
            break;
        }
        builder.Append(text.substr(pos, open - pos));
        const std::size_t close = text.find('>', open + 1);
        // A tag never spans another '<'; "a < b <b>x" keeps the first '<' as text.
        const std::size_t nextOpen = text.find('<', open + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // Only the '<' becomes text and the scan resumes right after it, so a real tag later
            // in the line is still found.
            builder.Append(text.substr(open, 1));
            pos = open + 1;
            continue;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        if (!builder.Apply(tag)) builder.Append(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    return builder.Take();
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // Sharing Parse keeps the result in step with what is drawn: "<b>x</b>" gives "x", while the
    // unknown "<i>x</i>" stays whole.
    for (const auto& run : Parse(text, TextRun{})) out += run.text;
    return out;
}

} // namespace Engine
