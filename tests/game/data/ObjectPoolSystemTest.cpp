/*
 * Runs the object pool against a live scene manager. A template is built once under the persistent
 * root, Spawn hands out a clone or an idle copy inside the current scene, and Despawn switches the
 * copy off and keeps it for reuse. The fixture makes its own scene manager the current one before
 * a test creates a template, since nodes are placed through it. CountingView counts the hooks it
 * receives, which lets the tests compare the template with its copies.
 */
#include "Core/@System/ObjectPoolSystem.hpp"
#include "Common/PoolObject.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "core/Ref.hpp"
#include "scene/SceneManager.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Brimhold;

namespace {

class CountingView : public PoolObject {
public:
    int spawns = 0;
    int despawns = 0;
    int enables = 0;
    bool activeAtSpawn = false;
    std::string tag;

protected:
    void OnEnable() override { ++enables; }
    void OnSpawn() override {
        ++spawns;
        // Sampled inside the hook, because after Spawn returns the node is active either way and
        // the order of activation and OnSpawn could no longer be told.
        activeAtSpawn = GetNode().ActiveInHierarchy();
    }
    void OnDespawn() override { ++despawns; }
};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        Engine::SceneManager::SetCurrent(&scenes);
        scenes.Register("Field", [](Engine::Node&) {});
    }
    // A destructor body runs before the members are destroyed, so the global pointer is cleared
    // while scenes still exists.
    ~PoolTest() override { Engine::SceneManager::SetCurrent(nullptr); }

    void ChangeScene() {
        // LoadScene only requests the change and ProcessPendingLoad carries it out, so both are
        // needed before a test can expect the old scene's objects to be gone.
        scenes.LoadScene("Field");
        scenes.ProcessPendingLoad();
    }

    Engine::SceneManager scenes;
    ObjectPoolSystem& pools = SystemRegistry::Get<ObjectPoolSystem>();
};

} // namespace

TEST_F(PoolTest, SpawnClonesTheTemplateIntoTheSceneActiveAndPlaced) {
    auto& templ = PoolObject::CreateTemplate<CountingView>("HitText", [](CountingView& v) {
        v.tag = "configured";
        v.GetNode().AddChild("Label");
    });
    EXPECT_FALSE(templ.GetNode().ActiveSelf());
    EXPECT_EQ(templ.GetNode().Parent(), &scenes.PersistentRoot());

    CountingView* view = pools.Spawn(&templ, Engine::Vec2{2, -1}, 90.0f);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view, &templ);
    EXPECT_EQ(view->GetNode().Parent(), &scenes.SceneRoot());
    EXPECT_EQ(view->GetNode().Name(), "HitText");
    EXPECT_NE(view->GetNode().FindChild("Label"), nullptr);
    // The tag and the Label child both come from the configure callback, so component fields as
    // well as child nodes have to reach the clone.
    EXPECT_EQ(view->tag, "configured");
    EXPECT_EQ(view->GetNode().Position(), (Engine::Vec2{2, -1}));
    EXPECT_FLOAT_EQ(view->GetNode().LocalRotation(), 90.0f);
    EXPECT_TRUE(view->activeAtSpawn);
    EXPECT_EQ(view->spawns, 1);
    EXPECT_EQ(view->enables, 1);
    EXPECT_EQ(templ.spawns, 0);
    EXPECT_TRUE(view->HasPool());
}

TEST_F(PoolTest, ReturnedInstancesAreReusedLastInFirstOut) {
    auto& templ = PoolObject::CreateTemplate<CountingView>("Projectile");
    CountingView* a = pools.Spawn(&templ);
    CountingView* b = pools.Spawn(&templ);
    a->Despawn();
    b->Despawn();
    EXPECT_EQ(a->despawns, 1);
    EXPECT_FALSE(b->GetNode().ActiveSelf());
    EXPECT_EQ(pools.IdleCount(&templ), 2u);

    // Idle copies come back as from a stack: a was returned first and b second, so b leaves first.
    // The position passed here must replace whatever b had in its earlier life.
    CountingView* first = pools.Spawn(&templ, Engine::Vec2{5, 5}, 0);
    CountingView* second = pools.Spawn(&templ);
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    EXPECT_EQ(b->spawns, 2); // OnSpawn on every spawn, fresh or reused
    EXPECT_EQ(b->GetNode().Position(), (Engine::Vec2{5, 5}));
    EXPECT_TRUE(b->GetNode().ActiveSelf());
    EXPECT_EQ(pools.IdleCount(&templ), 0u);
}

TEST_F(PoolTest, DespawningTwiceKeepsOneIdleCopy) {
    auto& templ = PoolObject::CreateTemplate<CountingView>("Text");
    CountingView* view = pools.Spawn(&templ);
    view->Despawn();
    // If the second call stored the view again, two later spawns would hand out the same object to
    // two owners. The last two checks would catch that.
    view->Despawn();
    EXPECT_EQ(view->despawns, 1);
    EXPECT_EQ(pools.IdleCount(&templ), 1u);
    EXPECT_EQ(pools.Spawn(&templ), view);
    EXPECT_NE(pools.Spawn(&templ), view);
}

TEST_F(PoolTest, InstancesDestroyedWithTheirSceneAreSkipped) {
    auto& templ = PoolObject::CreateTemplate<CountingView>("Enemy");
    CountingView* old = pools.Spawn(&templ);
    Engine::Ref<CountingView> oldRef(old);
    old->Despawn();
    // The idle copy belongs to the scene and dies with it. The next Spawn must therefore build a
    // new copy, which shows as a spawn count of 1 and an idle count of 0.
    ChangeScene();
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(templ.IsAlive()); // the template lives under the persistent root

    CountingView* fresh = pools.Spawn(&templ);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->spawns, 1);
    EXPECT_EQ(pools.IdleCount(&templ), 0u);
}

TEST_F(PoolTest, MissingTemplatesAndUnpooledObjects) {
    // The type argument is written out because nullptr gives the compiler nothing to deduce it
    // from.
    EXPECT_EQ(pools.Spawn<CountingView>(nullptr), nullptr);

    auto& templ = PoolObject::CreateTemplate<CountingView>("Gone");
    templ.GetNode().Destroy(); // buried until the end of the frame, but gone
    EXPECT_EQ(pools.Spawn(&templ), nullptr);

    // An object no pool made is destroyed by Despawn.
    Engine::Node& node = scenes.CreateNode("Loose");
    auto& loose = node.AddComponent<CountingView>();
    Engine::Ref<CountingView> looseRef(&loose);
    loose.Despawn();
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(loose.despawns, 0);
}

TEST_F(PoolTest, ATemplateWithoutACloneBuilderIsAClearError) {
    // This node did not go through CreateTemplate, so nothing knows how to clone it. Spawn throws
    // here, whereas a null or destroyed template just gives nullptr.
    Engine::Node& node = scenes.PersistentRoot().AddChild("Hand made");
    node.SetActive(false);
    auto& templ = node.AddComponent<CountingView>();
    EXPECT_THROW(pools.Spawn(&templ), std::logic_error);
}
