#pragma once
#include "render/DrawQuad.hpp"
#include "render/Letterbox.hpp"
#include "render/TextDraw.hpp"
#include "render/TextStyle.hpp"
#include "render/Vertex.hpp"
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

class Font;
class Sprite;

// What components draw with. Every coordinate is in reference pixels with y up; the context
// maps them onto the output frame. It keeps one texture per sprite it has drawn (made on first
// use, dropped when the sprite is gone) and caches rasterised text by content.
class DrawContext {
public:
    struct Stats {
        std::size_t textures = 0;          // sprite textures alive
        std::size_t texts = 0;             // cached text images
        std::uint64_t rasterizations = 0;  // text images made since start
        std::uint64_t uploads = 0;         // sprite textures made since start
        std::uint64_t backgroundFills = 0; // frames whose background had to be filled
        std::uint64_t pixelsDropped = 0;   // CPU copies freed after their upload
    };

    // `sdlRenderer` is the SDL_Renderer* to draw with (kept opaque so no SDL type leaks into
    // headers); `font` may be null, and text is then skipped.
    DrawContext(void* sdlRenderer, Font* font);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // Starts a frame drawn into `frame` of the current render target. With a background the target
    // is cleared and the frame filled with it, unless the first thing drawn is opaque and covers the
    // whole frame (a full-screen picture), which hides the fill anyway.
    void BeginFrame(const Letterbox& frame, std::optional<Color> background = std::nullopt);
    void EndFrame();

    const Letterbox& Frame() const;
    // Output pixels per reference pixel.
    float Scale() const;
    Vec2 ToOutput(Vec2 reference) const;

    void FillRect(const Rect& rect, Color color);
    // A null sprite draws a plain quad of the quad's colour.
    void DrawSprite(const Sprite* sprite, const DrawQuad& quad);
    // Indexed triangles; a null sprite draws them untextured.
    void DrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices);
    void DrawText(std::string_view text, const TextStyle& style, const TextDraw& where);
    // Restricts drawing to a rectangle; nullopt draws on the whole frame.
    void SetClip(const std::optional<Rect>& clip);

    bool HasFont() const;
    Stats GetStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
