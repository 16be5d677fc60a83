/*
 * Hit-tests canvases in reverse of their collected order and returns the first canvas's topmost
 * hit.
 */
#include "ui/UiRaycaster.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasWalker.hpp"
#include "ui/Graphic.hpp"
#include <vector>

namespace Engine {

std::optional<UiRaycaster::Hit> UiRaycaster::Raycast(SceneManager& scenes, Vec2 reference,
                                                     const Camera2D* camera) {
    std::vector<Canvas*> canvases;
    Canvas::CollectLive(scenes, canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto space = (*it)->Space(camera);
        // A canvas that yields no space for this camera can't be hit.
        if (!space) continue;
        std::optional<Hit> last;
        // The last hit in drawing order is the one on top.
        CanvasWalker::Walk(**it, *space, [&](const CanvasWalker::Visit& v) {
            // The walk runs to its end, each later match replacing the earlier one.
            if (v.CatchesPresses() && v.Reaches(reference)) last = Hit{&v.node, &v.graphic, v.interactable};
        });
        // A hit here hides every canvas still to come.
        if (last) return last;
    }
    return std::nullopt;
}

} // namespace Engine
