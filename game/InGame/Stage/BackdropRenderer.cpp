/*
 * Draws the held sprite as one quad centred in the reference frame and exactly as large as it,
 * without consulting the camera; with no sprite it draws nothing.
 */
#include "InGame/Stage/BackdropRenderer.hpp"
#include "render/DrawContext.hpp"
#include "render/ReferenceFrame.hpp"
#include "render/Sprite.hpp"

namespace Brimhold {

void BackdropRenderer::Draw(Engine::DrawContext& context, const Engine::Camera2D&) {
    if (!_sprite) return;
    Engine::DrawQuad quad;
    quad.position = Engine::ReferenceFrame::Size() * 0.5f;
    quad.size = Engine::ReferenceFrame::Size();
    quad.pivot = {0.5f, 0.5f};
    context.DrawSprite(_sprite.get(), quad);
}

} // namespace Brimhold
