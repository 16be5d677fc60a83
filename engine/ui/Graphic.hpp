#pragma once
#include "core/Vec2.hpp"
#include "render/Rect.hpp"
#include "scene/Component.hpp"

namespace Engine {

class DrawContext;

// Something a canvas draws in its node's rect: the base of Image and Label. Graphics draw in
// tree order (later siblings on top) and are what pointers hit when RaycastTarget is set.
class Graphic : public Component {
public:
    struct DrawArgs {
        Rect rect;              // reference pixels, after scales
        float alpha = 1.0f;     // canvas-group alpha to multiply in
        float unitScale = 1.0f; // reference pixels per canvas unit
        float zoom = 1.0f;      // the node's accumulated LocalScale
    };

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    /// Called by the UI pass once per rendered frame while live.
    virtual void Draw(DrawContext& context, const DrawArgs& args) = 0;

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

private:
    Color _color{};
    bool _raycastTarget;
};

} // namespace Engine
