/*
 * Works out where a canvas sits and when it draws. RootRect gives its extent in canvas units and
 * Space maps those units to reference pixels, both branching on the render mode. CollectLive
 * gathers the live canvases of both scene roots, then orders them for drawing.
 */
#include "ui/Canvas.hpp"
#include "render/Camera2D.hpp"
#include "render/ReferenceFrame.hpp"
#include "scene/SceneManager.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>

namespace Engine {

bool Canvas::IsNested() const {
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (const auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->Enabled()) return true;
    return false;
}

Rect Canvas::RootRect() const {
    if (_mode == RenderMode::ScreenSpace) return ReferenceFrame::Bounds();
    const auto* rt = GetNode().GetComponent<RectTransform>();
    const Vec2 size = rt ? rt->SizeDelta() : Vec2{100.0f, 100.0f};
    const Vec2 pivot = rt ? rt->Pivot() : Vec2{0.5f, 0.5f};
    // The pivot falls on the canvas origin: 200 by 100 with pivot 0.5, 0.5 gives {-100, -50, 200,
    // 100}.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::optional<CanvasSpace> Canvas::Space(const Camera2D* camera) const {
    if (_mode == RenderMode::ScreenSpace) return CanvasSpace{};
    if (!camera) return std::nullopt;
    // At 0.01 world units per pixel and a camera at 100 pixels per unit, the scale is 1.
    return CanvasSpace{_worldUnitsPerPixel * camera->PixelsPerUnit(),
                       camera->WorldToScreen(GetNode().Position())};
}

void Canvas::CollectLive(SceneManager& scenes, std::vector<Canvas*>& out) {
    out.clear();
    scenes.SceneRoot().GetComponentsInChildren(out);
    scenes.PersistentRoot().GetComponentsInChildren(out);
    std::erase_if(out, [](const Canvas* c) { return !c->IsActiveAndEnabled(); });
    // Equal canvases compare false both ways, so the sort leaves ties as collected.
    const auto before = [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->_mode == RenderMode::WorldSpace, bWorld = b->_mode == RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->_sortingOrder < b->_sortingOrder;
    };
    // A stable insertion sort: a few canvases, and std::stable_sort would allocate its buffer.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

} // namespace Engine
