/*
 * Turns quads, triangles and text given in y-up reference pixels into SDL render calls on a y-down
 * output. Drawing belongs between BeginFrame, which sets the letterbox, clip and pending
 * background, and EndFrame, which flushes. The background fill is put off until the first draw,
 * which either hides it or triggers it. Sprites and rasterised text images share one texture cache
 * keyed by sprite address, with a life token to tell a dead sprite from a new one at the same
 * address. Text has a second cache, keyed by content and style, that owns its images.
 */
#include "render/DrawContext.hpp"
#include "platform/Log.hpp"
#include "render/Font.hpp"
#include "render/Sprite.hpp"
#include "render/TextRasterizer.hpp"
#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

constexpr std::uint64_t kPurgeEveryFrames = 60;
constexpr std::uint64_t kTextUnusedFrames = 180; // a text image nobody drew for 3 s is dropped
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Blends the colour channels only; alpha stays that of `a`, so a flash does not change how
// transparent a quad is.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void AppendInt(std::string& key, long value) {
    // A 64-bit value needs at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    key.append(digits, end);
}

void AppendNumber(std::string& key, float v) {
    // Stored in hundredths, so 1.5 becomes "150,". The comma keeps neighbouring values apart:
    // without it 1 then 23 and 12 then 3 would read the same.
    AppendInt(key, std::lround(v * 100.0f));
    key += ',';
}

} // namespace

// Holds the SDL state and caches, out of the header. The renderer and font are borrowed: neither
// is freed here.
struct DrawContext::Impl {
    struct TextureEntry {
        // Watches the sprite without keeping it alive; once expired, the address used as the map
        // key may belong to another sprite.
        std::weak_ptr<void> life;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr; // white copy for hit flashes, made on first flash
    };
    struct TextEntry {
        std::shared_ptr<Sprite> image; // null: nothing to draw (or it failed once)
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* renderer;
    Font* font;
    Letterbox frame{0, 0};
    std::uint64_t frameIndex = 0;
    std::unordered_map<const Sprite*, TextureEntry> textures;
    std::unordered_map<std::string, TextEntry> texts;
    std::string textKey;              // scratch for Text
    std::vector<SDL_Vertex> vertices; // scratch for DrawTriangles
    Stats stats;
    std::optional<Color> pendingBackground;
    // True while a caller's clip is set; Hides then refuses to skip the background, since a
    // clipped quad may leave part of the frame bare.
    bool clipped = false;

    Impl(SDL_Renderer* r, Font* f) : renderer(r), font(f) {}

    // SDL frees a renderer's textures along with it, so the context has to be destroyed before its
    // renderer.
    ~Impl() {
        for (auto& [sprite, entry] : textures) Destroy(entry);
    }

    static void Destroy(TextureEntry& entry) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (entry.silhouette) SDL_DestroyTexture(entry.silhouette);
        entry.texture = entry.silhouette = nullptr;
    }

    // Textures go first, then texts. The sprite of a text dropped here therefore expires after the
    // texture loop, and its texture is released by a later purge or when its address is reused.
    void Purge() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.life.expired()) {
                Destroy(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        // With a purge every 60 frames, a text last drawn in frame 100 survives the purge at 240
        // (280 < 240 is false) and goes at 300.
        std::erase_if(
            texts, [this](const auto& kv) { return kv.second.lastFrame + kTextUnusedFrames < frameIndex; });
    }

    // A silhouette keeps the sprite's alpha with white colour (opaque pictures give a white box).
    static std::vector<std::uint8_t> WhiteOf(const Sprite& sprite, std::span<const std::uint8_t> bytes) {
        // Starts fully white and opaque, tightly packed at four bytes per pixel, so the upload
        // uses Width * 4 as its pitch whatever the sprite's own pitch is.
        std::vector<std::uint8_t> white(static_cast<std::size_t>(sprite.Width()) * sprite.Height() * 4, 255);
        if (sprite.Format() != Sprite::PixelFormat::Rgba32) return white;
        for (int y = 0; y < sprite.Height(); ++y)
            for (int x = 0; x < sprite.Width(); ++x)
                white[(static_cast<std::size_t>(y) * sprite.Width() + x) * 4 + 3] =
                    bytes[static_cast<std::size_t>(y) * sprite.Pitch() + x * 4 + 3];
        return white;
    }

    // Three-byte art goes up a band of rows at a time, widened by a plain loop: SDL's own RGB24
    // conversion is per pixel and took longer than decoding the JPEG.
    SDL_Texture* UploadRgb(const Sprite& sprite, std::span<const std::uint8_t> bytes) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 sprite.Width(), sprite.Height());
        if (!texture) return nullptr;
        constexpr int kBand = 64;
        const int width = sprite.Width();
        // One buffer serves all bands, so the widened copy never exceeds 64 rows. A picture 150
        // rows high goes up as 64, 64 and 22.
        std::vector<std::uint32_t> band(static_cast<std::size_t>(width) * kBand);
        for (int top = 0; top < sprite.Height(); top += kBand) {
            const int rows = std::min(kBand, sprite.Height() - top);
            for (int y = 0; y < rows; ++y) {
                // Source rows are stepped by Pitch, which may include padding, while rows in the
                // band are exactly `width` pixels apart.
                const std::uint8_t* in = bytes.data() + static_cast<std::size_t>(top + y) * sprite.Pitch();
                std::uint32_t* out = band.data() + static_cast<std::size_t>(y) * width;
                // Packs red, green and blue below a full alpha byte. Building whole 32-bit values
                // matches ARGB8888, a packed format, on either byte order.
                for (int x = 0; x < width; ++x, in += 3)
                    out[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
            }
            const SDL_Rect rect{0, top, width, rows};
            if (SDL_UpdateTexture(texture, &rect, band.data(), width * 4) != 0) {
                SDL_DestroyTexture(texture);
                return nullptr;
            }
        }
        return texture;
    }

    SDL_Texture* UploadRgba(const void* pixels, int width, int height, int pitch) {
        // The surface only wraps the caller's pixels, without copying them; SDL copies them into
        // the texture, so they need to last just until this function returns. The const_cast is
        // there because SDL takes a non-const pointer.
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height, 32,
                                                              pitch, SDL_PIXELFORMAT_RGBA32));
        return surface ? SDL_CreateTextureFromSurface(renderer, surface.get()) : nullptr;
    }

    // Makes either the normal texture or the white silhouette, and returns null after logging on
    // failure. The caller owns the result and stores it in a TextureEntry, whose Destroy releases
    // it.
    SDL_Texture* Upload(const Sprite& sprite, bool silhouette) {
        const std::span<const std::uint8_t> bytes = sprite.Pixels();
        if (bytes.empty()) {
            Log::Error("Sprite \"" + sprite.Name() + "\" has no pixels to upload");
            return nullptr;
        }
        SDL_Texture* texture = nullptr;
        if (silhouette) {
            const std::vector<std::uint8_t> white = WhiteOf(sprite, bytes);
            texture = UploadRgba(white.data(), sprite.Width(), sprite.Height(), sprite.Width() * 4);
        } else if (sprite.Format() == Sprite::PixelFormat::Rgb24) {
            texture = UploadRgb(sprite, bytes);
        } else {
            texture = UploadRgba(bytes.data(), sprite.Width(), sprite.Height(), sprite.Pitch());
        }
        if (!texture) {
            Log::Error("Cannot make a texture for sprite \"" + sprite.Name() + "\": " + SDL_GetError());
            return nullptr;
        }
        // A silhouette is added on top of the picture already drawn, so it needs additive
        // blending; normal textures use alpha blending.
        SDL_SetTextureBlendMode(texture, silhouette ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        ++stats.uploads;
        return texture;
    }

    // Finds or makes the texture for a sprite. The pointer stays valid while other sprites are
    // added, because unordered_map does not move its elements, but not after the entry is erased.
    TextureEntry* Entry(const Sprite& sprite) {
        auto it = textures.find(&sprite);
        if (it != textures.end() && it->second.life.expired()) {
            // Another sprite now lives at a dead one's address.
            Destroy(it->second);
            textures.erase(it);
            it = textures.end();
        }
        if (it == textures.end()) {
            // A failed upload is stored too, as a null texture, so it is logged once and not tried
            // again on each draw while the sprite lives.
            TextureEntry entry{sprite.LifeToken(), Upload(sprite, false), nullptr};
            it = textures.emplace(&sprite, entry).first;
            // A picture need not stay in memory twice: its file gives the pixels back if a
            // silhouette or a second renderer asks (the stage's object layer alone is 9.8 MB).
            if (entry.texture && sprite.DropPixels()) ++stats.pixelsDropped;
        }
        return it->second.texture ? &it->second : nullptr;
    }

    SDL_Texture* Silhouette(TextureEntry& entry, const Sprite& sprite) {
        // Made on demand, since few draws need it. It reads the pixels again, after the first
        // upload may have dropped them.
        if (!entry.silhouette) entry.silhouette = Upload(sprite, true);
        return entry.silhouette;
    }

    // Whether a quad hides the whole frame, so a background fill under it would never be seen.
    bool Hides(const Sprite* sprite, const DrawQuad& q, const SDL_FRect& dst) const {
        if (clipped || q.rotation != 0.0f || q.color.a < 1.0f) return false;
        // A source rectangle is refused as well, so only a whole opaque picture or a plain quad
        // can replace the fill.
        if (sprite && (!sprite->IsOpaque() || q.source)) return false;
        // Allows for float error at the frame's edges.
        constexpr float slack = 0.01f;
        return dst.x <= frame.X() + slack && dst.y <= frame.Y() + slack &&
               dst.x + dst.w >= frame.X() + frame.Width() - slack &&
               dst.y + dst.h >= frame.Y() + frame.Height() - slack;
    }

    void FillBackground() {
        // Does nothing once the background is filled or hidden, so draw methods can call it
        // freely; at most one fill happens per BeginFrame.
        if (!pendingBackground) return;
        const SDL_Color c = ToSdl(*pendingBackground);
        pendingBackground.reset();
        ++stats.backgroundFills;
        // The first draw may come inside a clip. The clip is saved, lifted so that the fill covers
        // the whole frame, and then put back for that draw.
        SDL_Rect clip{};
        const bool hadClip = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_RenderSetClipRect(renderer, nullptr);
        // The whole target is cleared to black first, which colours the bars outside the
        // letterbox; only the frame box gets the background colour.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect box{frame.X(), frame.Y(), frame.Width(), frame.Height()};
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &box);
        if (hadClip) SDL_RenderSetClipRect(renderer, &clip);
    }

    SDL_FPoint Out(Vec2 reference) const {
        const Vec2 p = frame.ToOutput(reference);
        return {p.x, p.y};
    }

    // Draws a quad without a picture. A flash needs no second pass here, because the two colours
    // can be mixed before drawing.
    void Plain(const DrawQuad& q, const SDL_FRect& dst, const SDL_FPoint& center) {
        const Color c =
            q.flash > 0.0f ? Mix(q.color, q.flashColor, std::clamp(q.flash, 0.0f, 1.0f)) : q.color;
        if (q.rotation == 0.0f) {
            const SDL_Color sc = ToSdl(c);
            SDL_SetRenderDrawColor(renderer, sc.r, sc.g, sc.b, sc.a);
            SDL_RenderFillRectF(renderer, &dst);
            return;
        }
        // Rotate the corners about the pivot (SDL turns clockwise on screen; ours is counter-clockwise in y-up).
        const float r = q.rotation * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        const SDL_FPoint origin{dst.x + center.x, dst.y + center.y};
        const SDL_FPoint corners[4] = {
            {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            // Output y points down, hence the signs: at 90 degrees a corner at (1, 0) from the
            // pivot moves to (0, -1), which is up on screen.
            const float dx = corners[i].x - origin.x, dy = corners[i].y - origin.y;
            v[i] = {{origin.x + dx * cs + dy * sn, origin.y - dx * sn + dy * cs}, ToSdl(c), {0, 0}};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    }

    void Textured(const Sprite& sprite, const DrawQuad& q, const SDL_FRect& dst, const SDL_FPoint& center,
                  int flip) {
        TextureEntry* entry = Entry(sprite);
        if (!entry) return;
        SDL_Rect src{0, 0, sprite.Width(), sprite.Height()};
        if (q.source) {
            src = {static_cast<int>(std::lround(q.source->x)), static_cast<int>(std::lround(q.source->y)),
                   static_cast<int>(std::lround(q.source->width)),
                   static_cast<int>(std::lround(q.source->height))};
            // A source that rounds to no pixels draws nothing.
            if (src.w <= 0 || src.h <= 0) return;
        }
        // For a flash of 0.25, the first pass multiplies the picture by 0.75 of its tint and the
        // second adds 0.25 of the flash colour.
        const float flash = std::clamp(q.flash, 0.0f, 1.0f);
        const SDL_Color tint = ToSdl(
            {q.color.r * (1.0f - flash), q.color.g * (1.0f - flash), q.color.b * (1.0f - flash), q.color.a});
        // SDL keeps these modifiers on the texture between draws, so each draw sets them again
        // instead of relying on the last value.
        SDL_SetTextureColorMod(entry->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(entry->texture, tint.a);
        const auto sdlFlip = static_cast<SDL_RendererFlip>(flip);
        // SDL's angle runs clockwise on screen, so the sign is turned to keep positive rotation
        // counter-clockwise.
        SDL_RenderCopyExF(renderer, entry->texture, &src, &dst, -q.rotation, &center, sdlFlip);
        if (flash <= 0.0f) return;
        // Second pass adds flashColor * flash under the sprite's own alpha: together with the
        // darkened first pass this is lerp(texel * tint, flashColor, flash).
        SDL_Texture* white = Silhouette(*entry, sprite);
        if (!white) return;
        const SDL_Color add =
            ToSdl({q.flashColor.r * flash, q.flashColor.g * flash, q.flashColor.b * flash, q.color.a});
        SDL_SetTextureColorMod(white, add.r, add.g, add.b);
        SDL_SetTextureAlphaMod(white, add.a);
        SDL_RenderCopyExF(renderer, white, &src, &dst, -q.rotation, &center, sdlFlip);
    }

    // Built into a kept string, so a text drawn again allocates nothing to find its image.
    static void TextKey(std::string& key, std::string_view text, const TextStyle& s, float pixelScale,
                        int wrap) {
        key.assign(text);
        key += '\x1f';
        // Size and outline width enter in output pixels, so a new output scale gets a new image.
        // The text colour's alpha is left out because DrawText applies it at draw time, letting a
        // fading text reuse one image.
        for (float v : {s.size * pixelScale, s.color.r, s.color.g, s.color.b, s.lineSpacing,
                        s.outlineWidth * pixelScale, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b,
                        s.outlineColor.a})
            AppendNumber(key, v);
        AppendInt(key, wrap);
        key += s.bold ? 'b' : '-';
        key += s.richText ? 'r' : '-';
        key += s.wrap ? 'w' : '-';
        key += static_cast<char>('0' + static_cast<int>(s.align));
    }

    // Returns the cached image for this text and style, rasterising it on a miss. The cache owns
    // the image, and the pointer holds until a purge, which runs in BeginFrame.
    const Sprite* Text(std::string_view text, const TextStyle& style, float pixelScale, int wrap) {
        TextKey(textKey, text, style, pixelScale, wrap);
        const std::string& key = textKey;
        auto it = texts.find(key);
        if (it == texts.end()) {
            // If rasterising throws, the null image is cached as well, so a bad text is not
            // retried and logged every frame.
            std::shared_ptr<Sprite> image;
            try {
                image = TextRasterizer::Rasterize(*font, text, style, pixelScale, wrap);
            } catch (const std::exception& e) {
                Log::Error(std::string("Text \"") + std::string(text.substr(0, 40)) + "\": " + e.what());
            }
            ++stats.rasterizations;
            it = texts.emplace(key, TextEntry{std::move(image), frameIndex}).first;
        }
        // Marks the text as used, which puts off its removal in Purge.
        it->second.lastFrame = frameIndex;
        return it->second.image.get();
    }
};

DrawContext::DrawContext(void* sdlRenderer, Font* font)
    : _impl(std::make_unique<Impl>(static_cast<SDL_Renderer*>(sdlRenderer), font)) {}

// Defined here, where Impl is complete; unique_ptr cannot delete the type that the header only
// declares.
DrawContext::~DrawContext() = default;

void DrawContext::BeginFrame(const Letterbox& frame, std::optional<Color> background) {
    // The frame must be set before SetClip below, which reads it to build the default clip.
    _impl->frame = frame;
    _impl->pendingBackground = background;
    if (++_impl->frameIndex % kPurgeEveryFrames == 0) _impl->Purge();
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
    SetClip(std::nullopt);
}

void DrawContext::EndFrame() {
    _impl->FillBackground(); // nothing covered it
    SDL_RenderSetClipRect(_impl->renderer, nullptr);
    // The software target is read straight from its surface, so queued commands must land now.
    SDL_RenderFlush(_impl->renderer);
}

const Letterbox& DrawContext::Frame() const { return _impl->frame; }
float DrawContext::Scale() const { return _impl->frame.Scale(); }
Vec2 DrawContext::ToOutput(Vec2 reference) const { return _impl->frame.ToOutput(reference); }
bool DrawContext::HasFont() const { return _impl->font != nullptr; }

// The cache sizes are read at the time of the call; the other figures are running counters.
DrawContext::Stats DrawContext::GetStats() const {
    Stats s = _impl->stats;
    s.textures = _impl->textures.size();
    s.texts = _impl->texts.size();
    return s;
}

void DrawContext::FillRect(const Rect& rect, Color color) {
    DrawQuad q;
    q.position = rect.Min();
    q.size = rect.Size();
    // A zero pivot makes the position the quad's bottom-left corner, which is what the rectangle's
    // minimum is in y-up coordinates.
    q.pivot = {0.0f, 0.0f};
    q.color = color;
    DrawSprite(nullptr, q);
}

void DrawContext::DrawSprite(const Sprite* sprite, const DrawQuad& q) {
    if (q.color.a <= 0.0f) return;
    const float s = Scale();
    const float w = std::fabs(q.size.x) * s;
    const float h = std::fabs(q.size.y) * s;
    // Written as a negated comparison so that NaN sizes are rejected too.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    // A negative size mirrors the quad, so together with an explicit flip the two cancel out.
    const bool flipX = q.flipX != (q.size.x < 0.0f);
    const bool flipY = q.flipY != (q.size.y < 0.0f);
    // The pivot is mirrored with the picture, so the same point of the artwork stays on the
    // position.
    const Vec2 pivot{flipX ? 1.0f - q.pivot.x : q.pivot.x, flipY ? 1.0f - q.pivot.y : q.pivot.y};
    const SDL_FPoint p = _impl->Out(q.position);
    // The pivot counts up from the bottom but SDL places the top edge. With a pivot of (0, 0), a
    // height of 50 and an output position at y 300, the top is 250.
    SDL_FRect dst{p.x - pivot.x * w, p.y - (1.0f - pivot.y) * h, w, h};
    // Unrotated quads meet on whole pixels: a renderer that cuts each rect to pixels on its own
    // (SDL's software one) would otherwise leave hairline gaps between the pieces of a sliced panel.
    if (q.rotation == 0.0f) {
        // Edges are rounded, not the width: a quad from 10.4 to 30.7 covers 10 to 31, and a
        // neighbour starting at 30.7 also begins at 31. Very thin quads keep at least one pixel.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::max(1.0f, std::round(dst.x + dst.w) - x0),
               std::max(1.0f, std::round(dst.y + dst.h) - y0)};
    }
    // Taken from the rounded size, so rotation and corner maths agree with the rectangle actually
    // drawn.
    const SDL_FPoint center{pivot.x * dst.w, (1.0f - pivot.y) * dst.h};
    // Only the first draw of a frame gets here with a background pending. It either covers the
    // fill, which is then dropped, or has the fill put beneath it.
    if (_impl->pendingBackground) {
        if (_impl->Hides(sprite, q, dst))
            _impl->pendingBackground.reset();
        else
            _impl->FillBackground();
    }
    if (!sprite) return _impl->Plain(q, dst, center);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    _impl->Textured(*sprite, q, dst, center, flip);
}

void DrawContext::DrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    // No coverage test is made for triangles, so a pending background is always filled first.
    _impl->FillBackground();
    SDL_Texture* texture = nullptr;
    if (sprite) {
        auto* entry = _impl->Entry(*sprite);
        if (!entry) return;
        texture = entry->texture;
        // Clears any tint left by an earlier DrawSprite, because the colours here come from the
        // vertices.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    auto& out = _impl->vertices;
    // Clearing keeps the capacity, so repeated calls of similar size do not allocate.
    out.clear();
    for (const auto& v : vertices) out.push_back({_impl->Out(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
    // One index out of range drops the whole call, since SDL would otherwise be handed an index
    // past the vertex array.
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return;
    SDL_RenderGeometry(_impl->renderer, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void DrawContext::DrawText(std::string_view text, const TextStyle& style, const TextDraw& where) {
    if (!_impl->font || text.empty()) return;
    const float alpha = std::clamp(where.alpha * style.color.a, 0.0f, 1.0f);
    const float zoom = where.zoom;
    if (alpha <= 0.0f || !(zoom > 0.0f) || !(where.unitScale > 0.0f)) return;
    _impl->FillBackground();
    const float s = Scale();
    // Zoom is left out on purpose: a zoom animation stretches one cached image instead of
    // rasterising a new one at every step.
    const float pixelScale = s * where.unitScale;
    // Rounded, not floored: a zoomed box divided back must give the same width and cache key.
    const int wrap = std::max(1, static_cast<int>(std::lround(where.box.width / zoom * s)));
    // Unwrapped text passes 0, so boxes of different widths share one image.
    const Sprite* image = _impl->Text(text, style, pixelScale, style.wrap ? wrap : 0);
    if (!image) return;
    auto* entry = _impl->Entry(*image);
    if (!entry) return;

    // The box's top edge is its largest y in reference space and becomes the smallest y on the
    // output.
    const SDL_FPoint topLeft = _impl->Out({where.box.x, where.box.YMax()});
    const float boxW = where.box.width * s, boxH = where.box.height * s;
    const float w = image->Width() * zoom, h = image->Height() * zoom;
    float x = topLeft.x, y = topLeft.y;
    // Left and top alignment need no offset; text larger than its box gives a negative one and
    // spills over the edges.
    if (style.align == TextAlign::Center) x += (boxW - w) * 0.5f;
    if (style.align == TextAlign::Right) x += boxW - w;
    if (style.verticalAlign == TextVerticalAlign::Middle) y += (boxH - h) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) y += boxH - h;
    if (zoom == 1.0f) {
        x = std::round(x); // whole pixels keep the glyphs exactly as rasterised
        y = std::round(y);
    }
    const SDL_FRect dst{x, y, w, h};
    SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry->texture, Byte(alpha));
    SDL_RenderCopyF(_impl->renderer, entry->texture, nullptr, &dst);
}

void DrawContext::SetClip(const std::optional<Rect>& clip) {
    const Letterbox& f = _impl->frame;
    // Even without a clip, drawing is confined to the frame, so nothing spills onto the letterbox
    // bars.
    SDL_Rect rect{f.X(), f.Y(), f.Width(), f.Height()};
    if (clip) {
        const float s = Scale();
        const SDL_FPoint tl = _impl->Out({clip->x, clip->YMax()});
        // Rounded outwards, so partly covered pixels stay visible: a clip from 10.6 to 30.8
        // becomes 10 to 31.
        const int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
        const int x1 = static_cast<int>(std::ceil(tl.x + clip->width * s)),
                  y1 = static_cast<int>(std::ceil(tl.y + clip->height * s));
        SDL_Rect wanted{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        SDL_Rect both;
        rect = SDL_IntersectRect(&rect, &wanted, &both) ? both : SDL_Rect{f.X(), f.Y(), 0, 0};
    }
    // SDL treats an empty clip rect as "no clipping", so an empty one is made a single offscreen pixel.
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_impl->renderer, &rect);
    _impl->clipped = clip.has_value();
}

} // namespace Engine
