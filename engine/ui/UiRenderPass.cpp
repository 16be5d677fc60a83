/*
 * Runs layout for all scenes, then walks each live canvas and draws its graphics, so they are
 * drawn with up-to-date rects.
 */
#include "ui/UiRenderPass.hpp"
#include "platform/Log.hpp"
#include "render/DrawContext.hpp"
#include "scene/Node.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasWalker.hpp"
#include "ui/Graphic.hpp"
#include "ui/LayoutGroup.hpp"
#include <string>
#include <vector>

namespace Engine {

void UiRenderPass::Draw(DrawContext& context, SceneManager& scenes, const Camera2D* camera) {
    LayoutGroup::ApplyAll(scenes);
    // The list's storage is kept from draw to draw (taken, so a nested draw starts its own).
    static std::vector<Canvas*> kept;
    std::vector<Canvas*> canvases = std::move(kept);
    Canvas::CollectLive(scenes, canvases);
    for (Canvas* canvas : canvases) {
        const auto space = canvas->Space(camera);
        if (!space) continue;
        std::optional<Rect> clip;
        CanvasWalker::Walk(*canvas, *space, [&](const CanvasWalker::Visit& v) {
            // The clip is set only when it differs from the previous graphic's, sparing repeated
            // state changes.
            if (v.clip != clip) {
                clip = v.clip;
                context.SetClip(clip);
            }
            // An exception from one graphic is logged with its node path, and the walk carries on.
            try {
                v.graphic.Draw(context, {v.rect, v.alpha, v.unitScale, v.zoom});
            } catch (const std::exception& e) {
                Log::Error("Drawing \"" + v.node.Path() + "\": " + e.what());
            }
        });
        // Keeps this canvas's last clip from leaking into the next, which starts by assuming none.
        if (clip) context.SetClip(std::nullopt);
    }
    kept = std::move(canvases);
}

} // namespace Engine
