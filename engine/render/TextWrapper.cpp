/*
 * Breaks styled runs into lines by greedy filling. Tokenize turns the runs into words, spaces and
 * newlines; LineBuilder places each word on the current line, on a new one, or split by characters
 * if it is too wide. Spaces are held back until a word follows, so those at a line's end take no
 * width. Finish then joins neighbouring pieces and measures them again, which sets the final
 * positions and widths.
 */
#include "render/TextWrapper.hpp"

namespace Engine {

namespace {

struct Part {
    std::size_t run;
    std::string text;
};

struct Token {
    enum class Kind { Word, Space, Newline } kind;
    std::vector<Part> parts; // words may cross style runs ("<b>Gr</b>eat" is one word)
};

// Keeps one part for each stretch of a single run, so a word is measured in as few strings as its
// styles allow.
void AddToToken(Token& token, std::size_t run, std::string_view text) {
    if (!token.parts.empty() && token.parts.back().run == run)
        token.parts.back().text.append(text);
    else
        token.parts.push_back({run, std::string(text)});
}

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t len = TextWrapper::CodepointLength(text, i);
            const std::string_view cp = text.substr(i, len);
            i += len;
            // Dropping the carriage return makes "\r\n" count as one line break.
            if (cp == "\r") continue;
            Token::Kind kind = cp == "\n"                  ? Token::Kind::Newline
                               : (cp == " " || cp == "\t") ? Token::Kind::Space
                                                           : Token::Kind::Word;
            // Words and spaces extend the last token even across a run boundary, but each newline
            // gets its own token so that blank lines survive.
            if (kind == Token::Kind::Newline || tokens.empty() || tokens.back().kind != kind)
                tokens.push_back({kind, {}});
            // A tab is stored as one space. The token gets a part as soon as it is created, so
            // front() on its parts is valid later.
            AddToToken(tokens.back(), r, kind == Token::Kind::Space ? std::string_view(" ") : cp);
        }
    }
    return tokens;
}

class LineBuilder {
public:
    LineBuilder(float maxWidth, const TextWrapper::Measure& measure) : _max(maxWidth), _measure(measure) {
        // There is a line from the start, which Current() depends on.
        _lines.emplace_back();
    }

    // Spaces waiting before the break are discarded, and the run is recorded so an empty line
    // still has a style for its height.
    void Newline(std::size_t run) {
        StartLine(run);
        _pendingSpaces.clear();
    }

    void Space(const Token& token) {
        // Spaces at the start of a paragraph indent it; spaces where a line wrapped are dropped.
        if (Current().pieces.empty() && _wrapped) return;
        for (const auto& part : token.parts) _pendingSpaces.push_back(part);
    }

    // With a limit of 100, a line at 60 and a space of 10, a word of 25 fits at 95. A word of 40
    // would reach 110, so it moves to the next line without the space. A word of 130 fits on no
    // line and is split. A limit of 0 or less accepts everything.
    void Word(const Token& token) {
        const float wordWidth = Width(token.parts);
        const float spaceWidth = Width(_pendingSpaces);
        const bool empty = Current().pieces.empty();
        if (_max <= 0.0f || Current().width + spaceWidth + wordWidth <= _max) {
            Put(_pendingSpaces);
            Put(token.parts);
        } else if (!empty && wordWidth <= _max) {
            Wrap(token.parts.front().run);
            Put(token.parts);
        } else {
            // A split word begins on a fresh line, or after the indent if the line is still empty.
            if (!empty)
                Wrap(token.parts.front().run);
            else
                Put(_pendingSpaces);
            PutByCharacters(token.parts);
        }
        _pendingSpaces.clear();
    }

    // Moves the lines out, so the builder is finished after this call.
    std::vector<TextWrapper::Line> Finish() {
        for (auto& line : _lines) Merge(line);
        return std::move(_lines);
    }

private:
    TextWrapper::Line& Current() { return _lines.back(); }

    void StartLine(std::size_t run) {
        _lines.emplace_back();
        _lines.back().styleRun = run;
    }

    // Clearing the held spaces keeps the new line from starting with the gap that preceded the
    // word.
    void Wrap(std::size_t run) {
        StartLine(run);
        _wrapped = true;
        _pendingSpaces.clear();
    }

    float Width(const std::vector<Part>& parts) const {
        float w = 0.0f;
        for (const auto& p : parts) w += _measure(p.text, p.run);
        return w;
    }

    void Put(const std::vector<Part>& parts) {
        for (const auto& p : parts) PutText(p.run, p.text, _measure(p.text, p.run));
        if (!parts.empty()) _wrapped = false;
    }

    void PutText(std::size_t run, std::string_view text, float width) {
        auto& line = Current();
        // The first piece decides the line's style run, replacing the one given when the line was
        // started.
        if (line.pieces.empty()) line.styleRun = run;
        line.pieces.push_back({run, std::string(text), line.width, width});
        line.width += width;
    }

    void PutByCharacters(const std::vector<Part>& parts) {
        for (const auto& p : parts) {
            for (std::size_t i = 0; i < p.text.size();) {
                const std::size_t len = TextWrapper::CodepointLength(p.text, i);
                const std::string_view cp = std::string_view(p.text).substr(i, len);
                const float w = _measure(cp, p.run);
                // A character wider than the limit still goes on an empty line; breaking there too
                // would just add blank lines.
                if (!Current().pieces.empty() && Current().width + w > _max) StartLine(p.run);
                PutText(p.run, cp, w);
                i += len;
            }
        }
        _wrapped = false;
    }

    // Joins neighbouring pieces of one run so each is drawn (and kerned) in one go.
    void Merge(TextWrapper::Line& line) const {
        std::vector<TextWrapper::Piece> merged;
        for (auto& piece : line.pieces) {
            if (!merged.empty() && merged.back().run == piece.run)
                merged.back().text += piece.text;
            else
                merged.push_back(std::move(piece));
        }
        float x = 0.0f;
        for (auto& piece : merged) {
            piece.x = x;
            // Kerning can make joined text narrower or wider than the sum of its pieces, so x and
            // width are worked out anew from the merged strings.
            piece.width = _measure(piece.text, piece.run);
            x += piece.width;
        }
        line.pieces = std::move(merged);
        line.width = x;
    }

    float _max;
    // A reference, so the callback must outlive the builder; Wrap keeps both within one call.
    const TextWrapper::Measure& _measure;
    std::vector<TextWrapper::Line> _lines;
    std::vector<Part> _pendingSpaces;
    bool _wrapped = false;
};

} // namespace

// Reads the length from the UTF-8 lead byte: 0xE2 announces 3 bytes. `i` must be inside the text.
// Malformed or cut-off sequences count as 1 byte, so callers' loops keep advancing and stay in
// bounds.
std::size_t TextWrapper::CodepointLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        len = 4;
    else if (lead >= 0xE0)
        len = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0)
        len = 2;
    if (i + len > text.size()) return 1;
    // Continuation bytes have the top bits 10; a different byte there means the sequence is
    // broken.
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

std::vector<TextWrapper::Line> TextWrapper::Wrap(const std::vector<TextRun>& runs, float maxWidth,
                                                 const Measure& measure) {
    LineBuilder builder(maxWidth, measure);
    for (const auto& token : Tokenize(runs)) {
        switch (token.kind) {
        case Token::Kind::Newline: builder.Newline(token.parts.front().run); break;
        case Token::Kind::Space: builder.Space(token); break;
        case Token::Kind::Word: builder.Word(token); break;
        }
    }
    return builder.Finish();
}

} // namespace Engine
