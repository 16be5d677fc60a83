/*
 * Converts a node's position, scale and rotation into a screen-space quad and passes it to the
 * draw context, unless the sprite is missing, fully transparent or out of view.
 */
#include "render/SpriteRenderer.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "render/ReferenceFrame.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

Vec2 SpriteRenderer::WorldSize() const {
    if (!_sprite) return {};
    const Vec2 scale = GetNode().LossyScale();
    const Vec2 size = _sprite->WorldSize();
    return {size.x * scale.x, size.y * scale.y};
}

void SpriteRenderer::Draw(DrawContext& context, const Camera2D& camera) {
    if (!_sprite || _color.a <= 0.0f) return;
    const Vec2 size = WorldSize() * camera.PixelsPerUnit();
    const Vec2 at = camera.WorldToScreen(GetNode().Position());
    // Skip what is plainly off screen; the bound is loose enough for any rotation and pivot.
    const float reach = std::fabs(size.x) + std::fabs(size.y);
    // Width plus height exceeds the diagonal. A 100 by 50 quad has reach 150, so at x = -160 its
    // right bound is -10 and it is skipped. The absolute values keep this working for negative
    // scales.
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > ReferenceFrame::Width ||
        at.y - reach > ReferenceFrame::Height)
        return;
    DrawQuad quad;
    quad.position = at;
    quad.size = size;
    quad.pivot = _sprite->Pivot();
    quad.rotation = WorldRotation(GetNode());
    quad.flipX = _flipX;
    quad.flipY = _flipY;
    quad.color = _color;
    // The setter stores the amount unchecked, so it is limited here.
    quad.flash = std::clamp(_flashAmount, 0.0f, 1.0f);
    quad.flashColor = _flashColor;
    context.DrawSprite(_sprite.get(), quad);
}

} // namespace Engine
