#pragma once
#include "render/Camera2D.hpp"
#include "render/Sprite.hpp"
#include "render/Video.hpp"
#include "scene/SceneManager.hpp"
#include "support/TempFolder.hpp"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace EngineTest {

// A headless video and a scene with a camera; Shot() renders, saves the PNG and reads it back,
// so every check goes through the same path as a real screenshot.
struct RenderHarness : ::testing::Test {
    TestSupport::TempFolder temp;
    Engine::SceneManager scenes;
    std::unique_ptr<Engine::Video> video;
    Engine::Camera2D* camera = nullptr;
    int shots = 0;

    static constexpr Engine::Color kBackground{10 / 255.0f, 20 / 255.0f, 40 / 255.0f, 1.0f};

    explicit RenderHarness(int width = 540, int height = 1140) {
        // Headless must never need a display or a video driver.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        Engine::SceneManager::SetCurrent(&scenes);
        video = Engine::Video::CreateHeadless(width, height);
        camera = &scenes.CreateNode("Camera").AddComponent<Engine::Camera2D>();
        camera->SetBackgroundColor(kBackground);
    }
    ~RenderHarness() override { Engine::SceneManager::SetCurrent(nullptr); }

    std::shared_ptr<Engine::Sprite> Shot() {
        video->Render(scenes);
        const auto file = temp / ("shot" + std::to_string(shots++) + ".png");
        video->SaveScreenshot(file);
        return Engine::Sprite::LoadFile(file);
    }
};

inline bool Near(Engine::Color a, Engine::Color b, float tolerance = 3.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Engine::Color c) {
    return "(" + std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
           std::to_string(std::lround(c.b * 255)) + "," + std::to_string(std::lround(c.a * 255)) + ")";
}

// Pixels in a box (image coordinates, top-left origin) that differ from `color`.
inline int CountDiffering(const Engine::Sprite& image, int x0, int y0, int x1, int y1, Engine::Color color) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(image.PixelAt(x, y), color, 8.0f / 255.0f)) ++count;
    return count;
}

} // namespace EngineTest
