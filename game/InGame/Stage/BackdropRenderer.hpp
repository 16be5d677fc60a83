#pragma once
#include "render/Renderer2D.hpp"
#include <memory>

namespace Engine {
class Sprite;
}

namespace Brimhold {

// A stage picture drawn over the whole frame in the world pass, so the fight draws on top of it.
class BackdropRenderer : public Engine::Renderer2D {
public:
    const std::shared_ptr<Engine::Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { _sprite = std::move(sprite); }
    void Draw(Engine::DrawContext& context, const Engine::Camera2D& camera) override;

private:
    std::shared_ptr<Engine::Sprite> _sprite;
};

} // namespace Brimhold
