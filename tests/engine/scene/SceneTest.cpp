/*
 * Drives scenes, tweens and animators by hand with explicit time steps and checks what they
 * report. Probe logs its lifecycle callbacks as "name.Callback" into a list owned by the test, so
 * their order can be compared directly. The fixture keeps its manager current for the length of a
 * test. The tests trigger the stages themselves: Update runs a frame, ProcessPendingLoad carries
 * out a requested scene change and FreeBuried releases destroyed nodes.
 */
#include "anim/Animator.hpp"
#include "core/Ref.hpp"
#include "scene/SceneManager.hpp"
#include "tween/Sequence.hpp"
#include "tween/TweenManager.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Records its lifecycle calls into a shared journal.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    bool throwOnUpdate = false;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update(float) override {
        // Logged before the throw, so the journal shows the call even when it fails.
        Log("Update");
        if (throwOnUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { _journal.push_back(_name + "." + what); }
    std::vector<std::string>& _journal;
    std::string _name;
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal; // outlives the scene, whose teardown still logs
    SceneManager scenes;
    SceneFixture() { SceneManager::SetCurrent(&scenes); }
    // This body runs before the members are destroyed, so `scenes` is torn down when it is no
    // longer current.
    ~SceneFixture() override { SceneManager::SetCurrent(nullptr); }
};

} // namespace

TEST_F(SceneFixture, LifecycleOrderFollowsActivationAndDestruction) {
    Node& node = scenes.CreateNode("A");
    node.AddComponent<Probe>(journal, "a");
    // On an active node, Awake and OnEnable run inside AddComponent; Start waits for the first
    // Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    scenes.Update(0.016f);
    scenes.Update(0.016f);
    node.SetActive(false);
    node.SetActive(true);
    node.Destroy();
    // Switching the node off and on repeats only OnDisable and OnEnable, not Awake or Start.
    // Destroying an active node disables it first, hence the second OnDisable before OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                                 "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneFixture, InactiveParentDefersAwakeAndStopsUpdates) {
    Node& parent = scenes.CreateNode("P");
    // Switched off before the child exists, so the probe is attached under an inactive parent and
    // even its Awake is held back until the parent is activated.
    parent.SetActive(false);
    Node& child = parent.AddChild("C");
    child.AddComponent<Probe>(journal, "c");
    scenes.Update(0.016f);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    scenes.Update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(SceneFixture, RefsDieWithTheNodeAndDestroyedNodesAreFreedAtFrameEnd) {
    Node& node = scenes.CreateNode("Gone");
    Ref<Node> ref(&node);
    auto& probe = node.AddComponent<Probe>(journal, "g");
    Ref<Probe> probeRef(&probe);
    node.Destroy();
    // References go empty as soon as Destroy returns, while the memory lasts until FreeBuried.
    // After that call the plain `node` and `probe` references would dangle.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scenes.FindByPath("Gone"), nullptr);
    scenes.FreeBuried();
}

TEST_F(SceneFixture, AnExceptionInUpdateIsContainedAndOthersStillRun) {
    Node& a = scenes.CreateNode("A");
    a.AddComponent<Probe>(journal, "a").throwOnUpdate = true;
    scenes.CreateNode("B").AddComponent<Probe>(journal, "b");
    // Drops the Awake and OnEnable entries made while attaching, so the list holds just this
    // frame's calls.
    journal.clear();
    scenes.Update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "b.Start", "b.Update"}));
}

TEST_F(SceneFixture, SceneLoadReplacesTheSceneButKeepsPersistentNodes) {
    scenes.Register("One", [this](Node& root) {
        root.AddChild("Panel").AddChild("BTN_Go").AddComponent<Probe>(journal, "one");
    });
    scenes.Register("Two", [](Node& root) { root.AddChild("Other"); });
    scenes.LoadScene("One");
    // LoadScene only records the request; the scene is built and becomes active in
    // ProcessPendingLoad.
    EXPECT_EQ(scenes.ActiveSceneName(), "");
    scenes.ProcessPendingLoad();
    Node* button = scenes.FindByPath("Panel/BTN_Go");
    ASSERT_NE(button, nullptr);
    // Paths start below the scene root, whose own name is not part of them.
    EXPECT_EQ(button->Path(), "Panel/BTN_Go");
    Node& kept = scenes.CreateNode("Kept");
    // Has to be marked before the next load is processed, since that load destroys the unmarked
    // nodes of scene "One".
    scenes.DontDestroyOnLoad(kept);
    scenes.LoadScene("Two");
    scenes.ProcessPendingLoad();
    EXPECT_EQ(scenes.ActiveSceneName(), "Two");
    EXPECT_EQ(scenes.FindByPath("Panel/BTN_Go"), nullptr);
    EXPECT_NE(scenes.FindByPath("Kept"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "one.OnDestroy"), journal.end());
    // An unregistered name fails at the request itself, not later when the load is processed.
    EXPECT_THROW(scenes.LoadScene("Missing"), std::runtime_error);
}

TEST_F(SceneFixture, WorldPositionsComposeThroughParents) {
    Node& parent = scenes.CreateNode("P");
    parent.SetLocalPosition({10, 0});
    parent.SetLocalScale({2, 2});
    parent.SetLocalRotation(90);
    Node& child = parent.AddChild("C");
    child.SetLocalPosition({1, 0});
    // Scale applies first, then rotation, then the offset: (1, 0) doubles to (2, 0), turns 90
    // degrees counter-clockwise to (0, 2), and moves by (10, 0) to (10, 2).
    EXPECT_NEAR(child.Position().x, 10.0f, 1e-4);
    EXPECT_NEAR(child.Position().y, 2.0f, 1e-4);
    // Sets a world position, so the parent's transform has to be undone to find the local one:
    // (-10, 0) turned back is (0, 10), and halved it is (0, 5).
    child.SetPosition({0, 0});
    EXPECT_NEAR(child.Position().x, 0.0f, 1e-4);
    EXPECT_NEAR(child.Position().y, 0.0f, 1e-4);
}

TEST(Tween, ValueSequenceAndLinkedLifetime) {
    TweenManager tweens;
    // Sequence::Create and Tween::Value are given no manager, so this one has to be current before
    // they are called.
    TweenManager::SetCurrent(&tweens);
    SceneManager scenes;
    float value = 0;
    std::vector<std::string> order;
    auto seq = Sequence::Create();
    auto ramp = Tween::Value(0, 10, 1.0f, [&](float v) { value = v; });
    // With a linear ease, half the time gives half the value, which the first check relies on.
    ramp->SetEase(Ease::Linear);
    seq->Append(ramp);
    seq->AppendCallback([&] { order.push_back("mid"); });
    seq->AppendInterval(0.5f);
    seq->OnComplete([&] { order.push_back("done"); });
    // 30 steps of 1/60 are 0.5 s, halfway through the ramp from 0 to 10, so about 5.
    for (int i = 0; i < 30; ++i) tweens.Update(1.0f / 60, 1.0f / 60);
    EXPECT_NEAR(value, 5.0f, 0.2f);
    // 91 steps in total make about 1.517 s, just past the 1.0 s ramp plus the 0.5 s interval. The
    // spare step absorbs float rounding, and the callback between them takes no time.
    for (int i = 0; i < 61; ++i) tweens.Update(1.0f / 60, 1.0f / 60);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"mid", "done"}));

    Node& owner = scenes.CreateNode("Owner");
    float linked = 0;
    Tween::Value(0, 1, 1.0f, [&](float v) { linked = v; })->SetLink(owner);
    tweens.Update(0.1f, 0.1f);
    const float before = linked;
    // The tween linked to this node must end without calling its setter again. The count of 0
    // further down also shows that the finished sequence was removed.
    owner.Destroy();
    tweens.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(linked, before);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    TweenManager::SetCurrent(nullptr);
}

TEST(Animator, TriggersSpeedParameterAndStateEnd) {
    SceneManager scenes;
    auto& anim = scenes.CreateNode("Anim").AddComponent<Animator>();
    anim.AddState({"Idle", 1.0f, true, ""});
    anim.AddState({"Clear", 0.5f, false, "Idle"});
    // The arguments are the state to leave, the trigger and the state to enter; "*" matches Idle
    // here.
    anim.AddTriggerTransition("*", "Clear", "Clear");
    anim.SetSpeedParameter("Speed");
    anim.Advance(0.3f);
    EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.0f); // Speed 0 holds the pose
    anim.SetFloat("Speed", 1.0f);
    anim.SetTrigger("Clear");
    anim.Advance(0.1f);
    EXPECT_EQ(anim.CurrentStateName(), "Clear");
    EXPECT_FLOAT_EQ(anim.CurrentStateLength(), 0.5f);
    // At least as long as the whole 0.5 s state, so it ends here whether or not the step that took
    // the trigger also counted as playing time.
    anim.Advance(0.5f);
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

// The current state is kept by reference: a state entered by a trigger before it was added, and
// a state added again under its name, must both be the ones the animator plays.
TEST(Animator, StatesAddedAfterEnteringThemAreUsed) {
    SceneManager scenes;
    auto& anim = scenes.CreateNode("Anim").AddComponent<Animator>();
    anim.AddState({"Idle", 1.0f, true, ""});
    anim.AddTriggerTransition("Idle", "Go", "Late");
    anim.SetTrigger("Go");
    // The trigger is acted on in Advance. "Late" has not been added yet, so the animator reports
    // its name with a length of 0 and stays in it.
    anim.Advance(0.25f);
    ASSERT_EQ(anim.CurrentStateName(), "Late");
    EXPECT_FLOAT_EQ(anim.CurrentStateLength(), 0.0f);
    anim.AddState({"Late", 2.0f, false, "Idle"});
    EXPECT_FLOAT_EQ(anim.CurrentStateLength(), 2.0f);
    // Adding the same name again replaces the state in play, so the 0.5 s step below reaches its
    // end; with the earlier length of 2.0 it would not.
    anim.AddState({"Late", 0.5f, false, "Idle"});
    EXPECT_FLOAT_EQ(anim.CurrentStateLength(), 0.5f);
    anim.Advance(0.5f);
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

namespace {
struct Marker : Component {};
struct Base : Component {};
struct Derived : Base {};
// Each N makes a distinct component type, a short way to get many types to look up.
template <int N>
struct Kind : Component {};
} // namespace

// GetComponent keeps its answers per node: a kept "none" must not hide a component attached
// later, a base-class ask finds the derived one, asking for more types than it keeps stays right,
// and a destroyed node's components are no longer found.
TEST_F(SceneFixture, ComponentLookupsFollowAttachesAndDeaths) {
    Node& node = scenes.CreateNode("A");
    // Asked before anything is attached, so that "none" is the first answer the node could keep
    // for these two types.
    EXPECT_EQ(node.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(node.GetComponent<Base>(), nullptr);
    Marker& marker = node.AddComponent<Marker>();
    Derived& derived = node.AddComponent<Derived>();
    EXPECT_EQ(node.GetComponent<Marker>(), &marker);
    EXPECT_EQ(node.GetComponent<Base>(), &derived);
    EXPECT_EQ(node.GetComponent<Derived>(), &derived);

    auto& k1 = node.AddComponent<Kind<1>>();
    auto& k2 = node.AddComponent<Kind<2>>();
    auto& k3 = node.AddComponent<Kind<3>>();
    // Six types are asked for in turn, three times over, so an answer pushed out by later ones
    // must be found again correctly. Kind<4> is never attached and must stay null.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(node.GetComponent<Kind<1>>(), &k1);
        EXPECT_EQ(node.GetComponent<Kind<2>>(), &k2);
        EXPECT_EQ(node.GetComponent<Kind<3>>(), &k3);
        EXPECT_EQ(node.GetComponent<Kind<4>>(), nullptr);
        EXPECT_EQ(node.GetComponent<Marker>(), &marker);
        EXPECT_EQ(node.GetComponent<Base>(), &derived);
    }

    node.Destroy(); // freed at the frame's end; until then it answers, with nothing alive
    EXPECT_EQ(node.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(node.GetComponent<Base>(), nullptr);
}
