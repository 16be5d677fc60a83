#pragma once
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include <memory>

namespace Engine {

class Sprite;

// Draws a sprite at its node: size from the sprite's pixels-per-unit times the node's world
// scale, turned by the node's world rotation. The flash pulls the colour towards FlashColor
// (1 = a solid silhouette), which is how hits blink.
class SpriteRenderer : public Renderer2D {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    float FlashAmount() const { return _flashAmount; }
    void SetFlashAmount(float amount) { _flashAmount = amount; }
    Color FlashColor() const { return _flashColor; }
    void SetFlashColor(Color color) { _flashColor = color; }

    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // World size at the node's current scale (zero without a sprite).
    Vec2 WorldSize() const;

    void Draw(DrawContext& context, const Camera2D& camera) override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color{};
    float _flashAmount = 0.0f;
    Color _flashColor{};
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace Engine
