/*
 * Drives the camera system through whole frames and checks the fitted size, the clamped follow
 * position and the return after a focus or shake. The fixture owns the clocks, scheduler, tweens
 * and scenes and makes them current, while the camera system comes from the registry and is not
 * owned by it. Focus tests therefore apply a resolution first, which sets the field view of size
 * 10 that a release must bring back. Calls such as FocusOn and Shake just start the motion; Frame
 * is what moves it on.
 */
#include "Core/@System/CameraSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "app/Clocks.hpp"
#include "render/Camera2D.hpp"
#include "scene/SceneManager.hpp"
#include "support/AllocationCounter.hpp"
#include "task/Scheduler.hpp"
#include "tween/TweenManager.hpp"
#include <gtest/gtest.h>

using Brimhold::CameraSystem;
using Engine::Vec2;

namespace {

struct CameraWorld : ::testing::Test {
    // Declared before the scheduler, which is constructed from it.
    Engine::Clocks clocks;
    Engine::Scheduler scheduler{clocks};
    Engine::TweenManager tweens;
    Engine::SceneManager scenes;
    // Not owned: the component belongs to its node in scenes.
    Engine::Camera2D* camera = nullptr;
    CameraSystem& system = Brimhold::SystemRegistry::Get<CameraSystem>();

    CameraWorld() {
        // The current pointers lead to members of this fixture, so they are set before anything is
        // created and taken back in the destructor.
        Engine::Scheduler::SetCurrent(&scheduler);
        Engine::TweenManager::SetCurrent(&tweens);
        Engine::SceneManager::SetCurrent(&scenes);
        camera = &scenes.CreateNode("Main Camera").AddComponent<Engine::Camera2D>();
    }
    ~CameraWorld() override {
        // Tasks are ended while the scenes and tweens are still current, and the pointers are
        // cleared after that.
        scheduler.Shutdown();
        Engine::SceneManager::SetCurrent(nullptr);
        Engine::TweenManager::SetCurrent(nullptr);
        Engine::Scheduler::SetCurrent(nullptr);
    }
    // Tweens step last, so scene and scheduler code sees a tweened value one frame later. That is
    // why tests run one more Frame after a focus or release completes before they read the
    // position.
    void Frame(float dt = 1.0f / 60.0f) {
        clocks.Advance(dt, clocks.realtimeSinceStartup + dt);
        scenes.Update(dt);
        scheduler.Update();
        tweens.Update(clocks.deltaTime, dt);
    }
};

} // namespace

TEST_F(CameraWorld, TheFitKeepsTheVisibleWidthAndIgnoresAScreenWithoutArea) {
    system.ApplyResolution(1080, 2280);
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-4);
    // The half width stays at 10 x 1080 / 2280 = 4.737, so the shorter screen needs a size of
    // 4.737 x 1920 / 1080 = 8.421.
    system.ApplyResolution(1080, 1920);
    EXPECT_NEAR(camera->OrthographicSize(), 8.42105f, 1e-3);
    system.ApplyResolution(1080, 0); // a minimised window
    EXPECT_NEAR(camera->OrthographicSize(), 8.42105f, 1e-3);
    system.ApplyResolution();
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-4);
}

TEST(CameraFollow, TheZoomedViewNeverLeavesTheSavedView) {
    const Vec2 saved{0, 0};
    // The same ratio as 1080 to 2280, about 0.474.
    const float aspect = 9.0f / 19.0f;
    // Savedsize 10, zoomed 5: x stays within ±(10-5)·aspect, y within ±5.
    const struct {
        // The axes are clamped separately: for {100, 0} x is cut to 5 x 0.474 = 2.37 while y stays
        // 0.
        Vec2 target, expected;
    } cases[] = {
        {{1, 2}, {1, 2}},
        {{100, 0}, {5 * aspect, 0}},
        {{0, -100}, {0, -5}},
        {{-100, 100}, {-5 * aspect, 5}},
    };
    for (const auto& c : cases) {
        const Vec2 got = CameraSystem::ClampIntoSavedView(c.target, saved, 10, 5, aspect);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4);
    }
    // A view larger than the saved one has inverted bounds: the lower one is tested first.
    const Vec2 inverted = CameraSystem::ClampIntoSavedView({3, 3}, saved, 5, 10, aspect);
    EXPECT_NEAR(inverted.x, -5 * aspect, 1e-4); // 3 is not below +5a, so it takes the upper bound -5a
    EXPECT_NEAR(inverted.y, 5, 1e-4);           // 3 is below 5
}

TEST_F(CameraWorld, FocusZoomsAndFollowsThenReleaseReturns) {
    system.ApplyResolution(1080, 2280);
    Engine::Node& boss = scenes.CreateNode("Boss");
    boss.SetPosition({1, 3});
    auto focus = system.FocusOn(&boss, 6.0f, 0.5f, 1.0f);
    // Half a second is about 30 frames. The cap of 40 makes a focus that never completes fail at
    // the assert instead of hanging the test.
    for (int i = 0; i < 40 && !focus.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(focus.IsSucceeded());
    EXPECT_NEAR(camera->OrthographicSize(), 6.0f, 1e-3);
    Frame();
    EXPECT_NEAR(camera->GetNode().Position().x, 1.0f, 1e-3);
    EXPECT_NEAR(camera->GetNode().Position().y, 3.0f, 1e-3);
    boss.SetPosition({9, 3}); // past the edge: the zoomed view stops at the saved view's border
    Frame();
    // Saved size 10 less zoomed size 6 leaves 4 x aspect, about 1.89, for x to move in.
    EXPECT_NEAR(camera->GetNode().Position().x, 4.0f * CameraSystem::ReferenceAspect, 1e-3);

    auto release = system.Release(0.25f);
    for (int i = 0; i < 30 && !release.IsCompleted(); ++i) Frame();
    Frame();
    ASSERT_TRUE(release.IsSucceeded());
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-3);
    EXPECT_NEAR(camera->GetNode().Position().x, 0.0f, 1e-3);
    boss.SetPosition({-4, -4});
    Frame();
    EXPECT_NEAR(camera->GetNode().Position().x, 0.0f, 1e-3); // no longer following
}

TEST_F(CameraWorld, ASecondShakeSnapsTheFirstToItsEnd) {
    // A start away from the origin shows that a shake returns to where it began and not to zero.
    camera->GetNode().SetPosition({1, 1});
    system.Shake(1.0f, 0.5f);
    // About 0.17 s, so the first shake is cut off midway.
    for (int i = 0; i < 10; ++i) Frame();
    system.Shake(0.2f, 0.5f);
    // The first shake ended where it began, so the second one rests there too.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(camera->GetNode().Position().x, 1.0f, 1e-4);
    EXPECT_NEAR(camera->GetNode().Position().y, 1.0f, 1e-4);
}

// If the second focus saved the view it found, the release would go back to the first zoom, size 6
// at (1, 3), instead of the field.
TEST_F(CameraWorld, ASecondFocusStillReleasesToTheFieldView) {
    system.ApplyResolution(1080, 2280);
    Engine::Node& first = scenes.CreateNode("First");
    first.SetPosition({1, 3});
    Engine::Node& second = scenes.CreateNode("Second");
    second.SetPosition({-1, -2});
    auto a = system.FocusOn(&first, 6.0f, 0.25f, 1.0f);
    for (int i = 0; i < 30 && !a.IsCompleted(); ++i) Frame();
    auto b = system.FocusOn(&second, 4.0f, 0.25f, 1.0f); // before the first is released
    for (int i = 0; i < 30 && !b.IsCompleted(); ++i) Frame();
    auto release = system.Release(0.25f);
    for (int i = 0; i < 30 && !release.IsCompleted(); ++i) Frame();
    Frame();
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-3);
    EXPECT_NEAR(camera->GetNode().Position().x, 0.0f, 1e-3);
    EXPECT_NEAR(camera->GetNode().Position().y, 0.0f, 1e-3);
}

TEST_F(CameraWorld, AWarmBossFocusAndReleaseAllocateNothing) {
    system.ApplyResolution(1080, 2280);
    Engine::Node& boss = scenes.CreateNode("Boss");
    boss.SetPosition({1, 3});
    // Nothing is polled for completion here; 30 frames are about twice the 0.25 s of a zoom.
    const auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) Frame();
    };
    for (int i = 0; i < 2; ++i) { // the first boss makes the kept tweens and the follow loop
        ASSERT_TRUE(system.BeginFocus(&boss, 6.0f, 0.25f, 1.0f));
        frames(30);
        ASSERT_TRUE(system.BeginRelease(0.25f));
        frames(30);
    }
    // Counting starts after the warm-up, so what is made once and kept does not count.
    TestSupport::AllocationCounter counter;
    system.BeginFocus(&boss, 6.0f, 0.25f, 1.0f);
    frames(30);
    // Copied now and checked after the count is read, so that the checks themselves stay out of
    // the measured stretch.
    const float zoomed = camera->OrthographicSize();
    const Vec2 followed = camera->GetNode().Position();
    system.BeginRelease(0.25f);
    frames(30);
    EXPECT_EQ(counter.Count(), 0u);
    // The kept tweens and the woken loop still zoomed, followed and returned.
    EXPECT_NEAR(zoomed, 6.0f, 1e-3);
    EXPECT_NEAR(followed.x, 1.0f, 1e-3);
    EXPECT_NEAR(followed.y, 3.0f, 1e-3);
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-3);
    EXPECT_NEAR(camera->GetNode().Position().x, 0.0f, 1e-3);
    EXPECT_NEAR(camera->GetNode().Position().y, 0.0f, 1e-3);
}
