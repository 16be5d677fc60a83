#pragma once
#include "core/Vec2.hpp"
#include "render/InputEvent.hpp"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class DrawContext;
class SceneManager;

// The output device. Both backends draw through one SDL_Renderer path: a resizable window
// (the 9:19 frame letterboxed in it) or a software renderer on an in-memory surface that needs
// no video driver, for headless runs and tests.
class Video {
public:
    // Throws std::runtime_error with SDL's message when no window can be opened.
    static std::unique_ptr<Video> CreateWindowed(std::string title, int width = 450, int height = 950);
    // Throws std::invalid_argument for a size outside 1..16384.
    static std::unique_ptr<Video> CreateHeadless(int width = 540, int height = 1140);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Draws one frame: the camera's background, then the world (every live Renderer2D of the
    // scene and the kept nodes by sorting layer, order in layer, then tree order, seen through
    // Camera2D::Main), then the UI (UiRenderPass). Nothing is drawn while the output has no area.
    void Render(SceneManager& scenes);
    // Shows the rendered frame in the window (headless: nothing to do).
    void Present();
    // Writes the last rendered frame as PNG, creating missing folders. Headless that is the whole
    // surface; in a window, the frame without the bars. Throws std::runtime_error naming the file.
    void SaveScreenshot(const std::filesystem::path& file);
    void SetVSync(bool enabled);
    // Appends what happened since the last call: pointer events in reference pixels (y up; a press
    // on the bars is ignored, moves and releases are clamped onto the frame), quit, pause on
    // minimise and resume on restore, back on Escape. Headless: nothing.
    void PollEvents(std::vector<InputEvent>& events);

    static Vec2 ReferenceSize();
    bool IsHeadless() const;
    // Output pixels (window drawable or headless surface).
    Vec2 OutputSize() const;
    bool HasFont() const;
    // SDL's name of the renderer in use ("software", "opengl", ...).
    std::string RendererName() const;
    DrawContext& Context();

private:
    struct Impl;
    explicit Video(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
