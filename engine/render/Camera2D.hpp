#pragma once
#include "core/Vec2.hpp"
#include "render/Rect.hpp"
#include "scene/Component.hpp"

namespace Engine {

class SceneManager;

// An orthographic camera looking at its node's position. The view is always the 9:19 frame:
// OrthographicSize is half its height in world units; the width follows from the aspect.
// Screen positions are reference pixels (1080x2280, y up, origin bottom-left).
class Camera2D : public Component {
public:
    float OrthographicSize() const { return _orthographicSize; }
    // Non-positive or non-finite sizes are refused.
    void SetOrthographicSize(float halfHeight);
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    // Reference pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 ViewSize() const; // world units
    Rect ViewRect() const; // world units
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    // The first live camera of the current scene manager (scene first, then kept nodes), or null.
    static Camera2D* Main();
    static Camera2D* Main(SceneManager& scenes);

private:
    float _orthographicSize = 5.0f;
    Color _background = Color::Rgb255(24, 22, 30);
};

} // namespace Engine
