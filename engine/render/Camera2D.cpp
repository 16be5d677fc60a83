/*
 * Converts between world units and reference pixels for an orthographic view centred on the
 * camera's node, and finds the camera in use. The scale comes from the orthographic size alone, so
 * both conversions are inverses of each other.
 */
#include "render/Camera2D.hpp"
#include "render/ReferenceFrame.hpp"
#include "scene/SceneManager.hpp"
#include <cmath>
#include <vector>

namespace Engine {

namespace {
// The first live camera in tree order, found without building a list (asked every draw).
Camera2D* FirstLive(const Node& root) {
    // An inactive node rules out its whole subtree.
    if (!root.ActiveInHierarchy()) return nullptr;
    for (const auto& c : root.Components())
        if (auto* camera = dynamic_cast<Camera2D*>(c.get());
            camera && camera->IsAlive() && camera->IsActiveAndEnabled())
            return camera;
    for (const auto& child : root.Children())
        if (auto* camera = FirstLive(*child)) return camera;
    return nullptr;
}
} // namespace

void Camera2D::SetOrthographicSize(float halfHeight) {
    // Keeping the size positive and finite protects the division in PixelsPerUnit.
    if (std::isfinite(halfHeight) && halfHeight > 0.0f) _orthographicSize = halfHeight;
}

// With the default size of 5 and a height of 2280, this gives 1140 / 5 = 228 pixels per unit.
float Camera2D::PixelsPerUnit() const { return ReferenceFrame::Height * 0.5f / _orthographicSize; }

Vec2 Camera2D::ViewSize() const {
    const float h = _orthographicSize * 2.0f;
    return {h * ReferenceFrame::Width / ReferenceFrame::Height, h};
}

Rect Camera2D::ViewRect() const {
    const Vec2 size = ViewSize();
    const Vec2 min = GetNode().Position() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
    return ReferenceFrame::Size() * 0.5f + (world - GetNode().Position()) * PixelsPerUnit();
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
    return GetNode().Position() + (screen - ReferenceFrame::Size() * 0.5f) / PixelsPerUnit();
}

Camera2D* Camera2D::Main() { return SceneManager::HasCurrent() ? Main(SceneManager::Current()) : nullptr; }

Camera2D* Camera2D::Main(SceneManager& scenes) {
    // A camera in the scene wins over one on a persistent node.
    if (auto* camera = FirstLive(scenes.SceneRoot())) return camera;
    return FirstLive(scenes.PersistentRoot());
}

} // namespace Engine
