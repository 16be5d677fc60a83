/*
 * Rasterises styled text into a sprite in one pass per call. A Job splits the text into runs, has
 * TextWrapper break them into lines using the font's own widths, lays the lines out in boxes, and
 * draws them on a transparent canvas whose bytes become the sprite. Measuring, layout and drawing
 * share the same clamped pixel size through Px, which keeps the measured widths in step with the
 * glyphs. Layout must come before drawing, as it sets the canvas size and line positions.
 */
#include "render/TextRasterizer.hpp"
#include "render/Font.hpp"
#include "render/RichText.hpp"
#include "render/Sprite.hpp"
#include "render/TextWrapper.hpp"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// An RGBA canvas that glyph images are laid over with straight-alpha "over" blending (SDL's
// blit would darken the anti-aliased edges on a transparent target).
class PixelCanvas {
public:
    // Zero bytes mean fully transparent, the starting state that Blend relies on.
    PixelCanvas(int w, int h) : _w(w), _h(h), _rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    // Copies with clipping on each side, so glyphs may start at negative positions or run past a
    // canvas cut to MaxEdge. Source rows step by pitch, canvas rows by width.
    void Over(const SDL_Surface& src, int left, int top) {
        const auto* pixels = static_cast<const std::uint8_t*>(src.pixels);
        for (int sy = 0; sy < src.h; ++sy) {
            const int y = top + sy;
            if (y < 0 || y >= _h) continue;
            for (int sx = 0; sx < src.w; ++sx) {
                const int x = left + sx;
                if (x < 0 || x >= _w) continue;
                Blend(pixels + static_cast<std::size_t>(sy) * src.pitch + sx * 4,
                      _rgba.data() + (static_cast<std::size_t>(y) * _w + x) * 4);
            }
        }
    }

    std::vector<std::uint8_t> Take() { return std::move(_rgba); }

private:
    // Weights each colour by its coverage and divides by the combined alpha. Over an empty pixel
    // the source colour comes through unchanged; white with alpha 128 over opaque black gives 128
    // with alpha 255.
    static void Blend(const std::uint8_t* s, std::uint8_t* d) {
        const float sa = s[3] / 255.0f;
        // Leaves the target alone and also avoids 0 / 0 when both pixels are transparent.
        if (sa <= 0.0f) return;
        const float da = d[3] / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da * (1.0f - sa)) / oa));
        d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
    }

    int _w;
    int _h;
    std::vector<std::uint8_t> _rgba;
};

struct LineBox {
    int top = 0;
    int ascent = 0;
    int height = 0;
    int x = 0;
};

// Holds the state of a single rasterisation. Layout appends to `_boxes` without clearing it, so a
// Job is run once; font and style are references and must outlive it.
class Job {
public:
    Job(Font& font, const TextStyle& style, float pixelScale)
        : _font(font), _style(style), _scale(pixelScale) {}

    std::shared_ptr<Sprite> Run(std::string_view text, int wrapWidth) {
        // The base alpha is fixed at 1, so the style colour's own alpha does not reach the image.
        TextRun base{"", Color{_style.color.r, _style.color.g, _style.color.b, 1.0f}, _style.size,
                     _style.bold};
        if (_style.richText)
            _runs = RichText::Parse(text, base);
        else if (!text.empty())
            _runs = {TextRun{std::string(text), base.color, base.size, base.bold}};
        if (_runs.empty()) _runs.push_back(base); // keeps metrics valid for an all-tag string
        auto measure = [this](std::string_view t, std::size_t r) {
            return static_cast<float>(_font.Measure(t, Px(r), _runs[r].bold));
        };
        // A limit of 0 turns wrapping off in TextWrapper; line breaks in the text still apply.
        _lines = TextWrapper::Wrap(_runs, _style.wrap ? static_cast<float>(wrapWidth) : 0.0f, measure);
        // A thin outline stays visible: width 0.4 at scale 1 rounds to 0 but is raised to 1 pixel.
        _outline = _style.outlineWidth > 0.0f
                       ? std::max(1, static_cast<int>(std::lround(_style.outlineWidth * _scale)))
                       : 0;
        if (!Layout()) return nullptr;
        PixelCanvas canvas(_width, _height);
        // The whole outline pass comes first, otherwise a glyph's outline would cover the fill of
        // the neighbour drawn before it.
        if (_outline > 0) Draw(canvas, true);
        Draw(canvas, false);
        return std::make_shared<Sprite>(_width, _height, canvas.Take(), "<text>");
    }

private:
    int Px(std::size_t run) const {
        const int px = static_cast<int>(std::lround(_runs[run].size * _scale));
        return std::clamp(px, Font::MinPixelSize, Font::MaxPixelSize);
    }

    bool Layout() {
        float widest = 0.0f;
        bool anyText = false;
        int y = _outline;
        for (const auto& line : _lines) {
            LineBox box;
            const auto styleMetrics = _font.GetMetrics(Px(line.styleRun), _runs[line.styleRun].bold);
            // A blank line has no pieces to measure, so it takes its height from the run recorded
            // for it. Other lines take the largest ascent and skip among their pieces.
            box.ascent = line.pieces.empty() ? styleMetrics.ascent : 0;
            int skip = line.pieces.empty() ? styleMetrics.lineSkip : 0;
            for (const auto& piece : line.pieces) {
                const auto m = _font.GetMetrics(Px(piece.run), _runs[piece.run].bold);
                box.ascent = std::max(box.ascent, m.ascent);
                skip = std::max(skip, m.lineSkip);
                anyText = true;
            }
            box.top = y;
            // Rounds to whole pixels and keeps at least 1: a skip of 40 with spacing 1.2 moves the
            // next line down by 48.
            box.height = std::max(1, static_cast<int>(std::lround(skip * _style.lineSpacing)));
            y += box.height;
            widest = std::max(widest, line.width);
            _boxes.push_back(box);
        }
        // Blank lines alone produce no image, which Run reports as nullptr.
        if (!anyText || widest <= 0.0f) return false;
        const int contentWidth = static_cast<int>(std::ceil(widest));
        for (std::size_t i = 0; i < _lines.size(); ++i)
            _boxes[i].x = _outline + AlignX(contentWidth, _lines[i].width);
        // Adds room for the outline on both sides: a widest line of 120.4 with outline 2 gives 121
        // + 4 = 125. The height adds it once, since `y` began at the top outline.
        _width = std::min(TextRasterizer::MaxEdge, contentWidth + 2 * _outline);
        _height = std::min(TextRasterizer::MaxEdge, y + _outline);
        return true;
    }

    // Aligns within the widest line, not the wrap width: a line of 60 in content of 100 starts at
    // 20 when centred and 40 when right-aligned.
    int AlignX(int contentWidth, float lineWidth) const {
        const float spare = contentWidth - lineWidth;
        switch (_style.align) {
        case TextAlign::Left: return 0;
        case TextAlign::Center: return static_cast<int>(std::lround(spare * 0.5f));
        case TextAlign::Right: return static_cast<int>(std::lround(spare));
        }
        return 0;
    }

    void Draw(PixelCanvas& canvas, bool outlinePass) {
        for (std::size_t i = 0; i < _lines.size(); ++i) {
            const LineBox& box = _boxes[i];
            for (const auto& piece : _lines[i].pieces) {
                const TextRun& run = _runs[piece.run];
                const auto m = _font.GetMetrics(Px(piece.run), run.bold);
                // An outlined glyph image extends by the outline width to the left and top, so it
                // is shifted back to sit around the fill.
                const int x = box.x + static_cast<int>(std::lround(piece.x)) - (outlinePass ? _outline : 0);
                // Puts mixed sizes on one baseline: with a line ascent of 30, a piece of ascent 20
                // starts 10 pixels lower.
                const int y = box.top + (box.ascent - m.ascent) - (outlinePass ? _outline : 0);
                Color color = outlinePass ? _style.outlineColor : run.color;
                // The outline fades with its text when a colour tag sets a lower alpha.
                if (outlinePass) color.a *= run.color.a;
                DrawPiece(canvas, piece.text, Px(piece.run), run.bold, outlinePass ? _outline : 0, color, x,
                          y);
            }
        }
    }

    void DrawPiece(PixelCanvas& canvas, const std::string& text, int px, bool bold, int outline, Color color,
                   int x, int y) {
        auto* font = static_cast<TTF_Font*>(_font.Handle(px, bold, outline));
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(color)));
        if (!glyphs) {
            // A string of only zero-width characters has nothing to draw; anything else is a real failure.
            if (_font.Measure(text, px, bold) == 0) return;
            throw std::runtime_error(std::string("Cannot render text: ") + TTF_GetError());
        }
        // PixelCanvas reads four bytes a pixel with alpha last, so the glyph image must be brought
        // to that layout.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) throw std::runtime_error(std::string("Cannot convert text: ") + SDL_GetError());
        canvas.Over(*rgba, x, y);
    }

    Font& _font;
    const TextStyle& _style;
    float _scale;
    std::vector<TextRun> _runs;
    std::vector<TextWrapper::Line> _lines;
    std::vector<LineBox> _boxes;
    int _outline = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace

std::shared_ptr<Sprite> TextRasterizer::Rasterize(Font& font, std::string_view text, const TextStyle& style,
                                                  float pixelScale, int wrapWidth) {
    // The negated comparison also catches NaN, for which a plain `<= 0` test would be false.
    if (text.empty() || !(pixelScale > 0.0f) || !std::isfinite(pixelScale)) return nullptr;
    return Job(font, style, pixelScale).Run(text, wrapWidth);
}

} // namespace Engine
