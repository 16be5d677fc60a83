#include "app/Application.hpp"
#include "scene/SceneManager.hpp"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Runs a callback from its Update and counts the calls.
class Hook : public Component {
public:
    explicit Hook(std::function<void()> onUpdate = {}) : _onUpdate(std::move(onUpdate)) {}
    int updates = 0;

protected:
    void Update(float) override {
        ++updates;
        if (_onUpdate) _onUpdate();
    }

private:
    std::function<void()> _onUpdate;
};

// The walk reuses one list across frames; what changes during a frame must still be honoured.
// Run for a current manager and for one that is not (its buried nodes must not be freed mid-walk).
class FrameWalk : public ::testing::TestWithParam<bool> {};

TEST_P(FrameWalk, ChangesDuringTheWalkTakeEffectSafely) {
    SceneManager scenes;
    if (GetParam()) SceneManager::SetCurrent(&scenes);
    Node& victim = scenes.CreateNode("Victim");
    Hook* added = nullptr;
    auto& killer = scenes.CreateNode("Killer").AddComponent<Hook>([&] {
        if (!victim.IsDestroyed()) victim.Destroy();
        if (!added) added = &scenes.CreateNode("Late").AddComponent<Hook>();
    });
    scenes.SceneRoot().Child(1)->SetAsFirstSibling(); // the killer walks first
    auto& victimHook = victim.AddComponent<Hook>();

    scenes.Update(0.5f);
    EXPECT_EQ(killer.updates, 1);
    EXPECT_EQ(victimHook.updates, 0) << "destroyed earlier in the frame";
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 0) << "added during the walk: first update next frame";

    scenes.Update(0.5f);
    scenes.FreeBuried();
    EXPECT_EQ(killer.updates, 2);
    EXPECT_EQ(added->updates, 1);
    if (GetParam()) SceneManager::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(CurrentOrNot, FrameWalk, ::testing::Bool());

// The walk keeps its list while the scene stands still; every change between frames must show.
TEST(FrameWalkList, ChangesBetweenFramesAreSeen) {
    SceneManager scenes;
    SceneManager::SetCurrent(&scenes);
    std::string order;
    Node& a = scenes.CreateNode("A");
    Node& b = scenes.CreateNode("B");
    auto& ha = a.AddComponent<Hook>([&] { order += 'a'; });
    b.AddComponent<Hook>([&] { order += 'b'; });
    auto frame = [&] {
        order.clear();
        scenes.Update(0.5f);
        scenes.FreeBuried();
        return order;
    };
    EXPECT_EQ(frame(), "ab");
    EXPECT_EQ(frame(), "ab") << "kept list, same result";
    b.SetAsFirstSibling();
    EXPECT_EQ(frame(), "ba");
    ha.SetEnabled(false);
    EXPECT_EQ(frame(), "b");
    ha.SetEnabled(true);
    EXPECT_EQ(frame(), "ba");
    a.SetActive(false);
    EXPECT_EQ(frame(), "b");
    a.SetActive(true);
    a.SetParent(b);
    EXPECT_EQ(frame(), "ba") << "children after their parent";
    a.AddChild("C").AddComponent<Hook>([&] { order += 'c'; });
    EXPECT_EQ(frame(), "bac");
    a.Destroy();
    EXPECT_EQ(frame(), "b");
    EXPECT_EQ(frame(), "b") << "the freed node is gone from the list";
    SceneManager::SetCurrent(nullptr);
}

TEST(FixedSteps, AStepMayRemoveItselfAndAddAnother) {
    ApplicationConfig config;
    config.headless = true;
    config.headlessFrameStep = 0.25f;
    Application app(config);
    app.GetClocks().fixedDeltaTime = 0.125f; // two steps per frame
    std::vector<std::string> calls;
    std::uint64_t self = 0;
    self = app.AddFixedStep([&](float) {
        calls.push_back("once");
        app.RemoveFixedStep(self);
        app.AddFixedStep([&](float dt) { calls.push_back("late " + std::to_string(dt)); });
    });
    app.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "late 0.125000"}));
}

} // namespace

namespace {
// No Update of its own: it leaves the walk after its first frame, but still starts once.
class StartOnly : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};
} // namespace

TEST(FrameWalkList, ComponentsWithoutAnUpdateLeaveTheWalkAndTheOthersStay) {
    SceneManager scenes;
    SceneManager::SetCurrent(&scenes);
    std::string order;
    Node& a = scenes.CreateNode("A");
    auto& quiet = a.AddComponent<StartOnly>();
    a.AddComponent<Hook>([&] { order += 'a'; });
    auto& late = a.AddComponent<StartOnly>();
    late.SetEnabled(false);
    auto frames = [&](int n) {
        order.clear();
        for (int i = 0; i < n; ++i) {
            scenes.Update(0.5f);
            scenes.FreeBuried();
        }
        return order;
    };
    EXPECT_EQ(frames(3), "aaa");
    EXPECT_EQ(quiet.starts, 1);
    late.SetEnabled(true); // enabled after the others left the walk: it still starts
    scenes.CreateNode("B").AddComponent<Hook>([&] { order += 'b'; });
    EXPECT_EQ(frames(2), "abab");
    EXPECT_EQ(late.starts, 1);
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(frames(1), "ab");
    EXPECT_EQ(quiet.starts, 1) << "Start runs once, as before";
    SceneManager::SetCurrent(nullptr);
}
