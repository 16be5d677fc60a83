/*
 * Tests the camera's mapping between world units and the 1080x2280 reference frame, its guard on
 * the view size, and the choice of the main camera. Each test builds nodes in its own SceneManager
 * and attaches cameras to them.
 */
#include "render/Camera2D.hpp"
#include "scene/SceneManager.hpp"
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

// Camera2D::Main() without an argument needs a current scene manager. The destructor clears it so
// that no pointer to the dead member remains.
struct CameraFixture : ::testing::Test {
    SceneManager scenes;
    CameraFixture() { SceneManager::SetCurrent(&scenes); }
    ~CameraFixture() override { SceneManager::SetCurrent(nullptr); }
};

TEST_F(CameraFixture, MapsTheViewOntoTheReferenceFrame) {
    Node& node = scenes.CreateNode("Camera");
    node.SetLocalPosition({1.0f, 2.0f});
    auto& camera = node.AddComponent<Camera2D>();
    camera.SetOrthographicSize(5.0f); // 10 units tall, 1140 reference pixels per 5 units

    // The size is half the view's height, and the width follows from the frame's shape: 5 * 1080 /
    // 2280 is about 2.37 units to either side.
    const float halfWidth = 5.0f * 1080.0f / 2280.0f;
    struct Probe {
        Vec2 world;
        Vec2 screen;
    };
    // Screen y grows upwards like world y, so the top edge maps to 2280 and not 0.
    const Probe probes[] = {
        {{1.0f, 2.0f}, {540.0f, 1140.0f}},              // camera position: frame centre
        {{1.0f, 7.0f}, {540.0f, 2280.0f}},              // top edge
        {{1.0f - halfWidth, -3.0f}, {0.0f, 0.0f}},      // bottom-left corner
        {{1.0f + halfWidth, 2.0f}, {1080.0f, 1140.0f}}, // right edge
    };
    for (const auto& p : probes) {
        const Vec2 s = camera.WorldToScreen(p.world);
        EXPECT_NEAR(s.x, p.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, p.screen.y, 1e-3f);
        const Vec2 w = camera.ScreenToWorld(p.screen);
        EXPECT_NEAR(w.x, p.world.x, 1e-4f);
        EXPECT_NEAR(w.y, p.world.y, 1e-4f);
    }
    const Rect view = camera.ViewRect();
    EXPECT_NEAR(view.x, 1.0f - halfWidth, 1e-4f);
    EXPECT_NEAR(view.height, 10.0f, 1e-4f);
}

TEST_F(CameraFixture, RefusesSizesThatWouldDivideByZero) {
    auto& camera = scenes.CreateNode("Camera").AddComponent<Camera2D>();
    camera.SetOrthographicSize(3.0f);
    camera.SetOrthographicSize(0.0f);
    camera.SetOrthographicSize(-1.0f);
    // NaN compares false with everything, so a plain "size <= 0" test would let it in. Each
    // refused value leaves the earlier 3 in place.
    camera.SetOrthographicSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(camera.OrthographicSize(), 3.0f);
}

TEST_F(CameraFixture, MainIsTheFirstLiveCamera) {
    Node& first = scenes.CreateNode("First");
    auto& a = first.AddComponent<Camera2D>();
    auto& b = scenes.CreateNode("Second").AddComponent<Camera2D>();
    EXPECT_EQ(Camera2D::Main(), &a);
    // A camera drops out either through its inactive node or by being disabled itself, and with
    // none left the result is null.
    first.SetActive(false);
    EXPECT_EQ(Camera2D::Main(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera2D::Main(), nullptr);
    Node& kept = scenes.CreateNode("Kept");
    auto& c = kept.AddComponent<Camera2D>();
    // A node kept across scene loads must still be searched.
    scenes.DontDestroyOnLoad(kept);
    EXPECT_EQ(Camera2D::Main(scenes), &c);
}

} // namespace
