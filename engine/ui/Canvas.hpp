#pragma once
#include "render/Rect.hpp"
#include "scene/Component.hpp"
#include "ui/CanvasSpace.hpp"
#include "ui/LayoutInvalidation.hpp"
#include <optional>
#include <vector>

namespace Engine {

class Camera2D;
class SceneManager;

// The root of a UI tree. Screen-space canvases cover the 1080x2280 reference frame and draw
// over the world by ascending SortingOrder (ties in tree order). A world-space canvas sits at
// its node's position, sized by its RectTransform in canvas units of WorldUnitsPerPixel world
// units each, and draws after the world and before every screen-space canvas.
// A canvas nested inside another draws in its own turn, not as part of its parent.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode mode) {
        if (LayoutInvalidation::Assign(_mode, mode)) LayoutInvalidation::SizeChanged(*this);
    }
    float WorldUnitsPerPixel() const { return _worldUnitsPerPixel; }
    void SetWorldUnitsPerPixel(float units) {
        if (units > 0.0f) _worldUnitsPerPixel = units;
    }

    // Under another live canvas: it draws in its own turn but lays out like any node of its parent.
    bool IsNested() const;

    // The canvas rect in its own units.
    Rect RootRect() const;
    // How its units map to reference pixels; nullopt for a world-space canvas without a camera.
    std::optional<CanvasSpace> Space(const Camera2D* camera) const;

    // Every live canvas in drawing order (world-space ones first), into `out` (cleared first).
    static void CollectLive(SceneManager& scenes, std::vector<Canvas*>& out);

private:
    int _sortingOrder = 0;
    RenderMode _mode = RenderMode::ScreenSpace;
    float _worldUnitsPerPixel = 0.01f;
};

} // namespace Engine
