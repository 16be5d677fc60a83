#pragma once

namespace Engine {

class Camera2D;
class DrawContext;
class SceneManager;

// The UI half of a frame: lays out, then draws every live canvas in order (world-space
// canvases, then screen-space ones by sorting order), each canvas's graphics in tree order.
class UiRenderPass {
public:
    static void Draw(DrawContext& context, SceneManager& scenes, const Camera2D* camera);
};

} // namespace Engine
