#include "anim/RigData.hpp"
#include "anim/Skeleton.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "render/Sprite.hpp"
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "support/AllocationCounter.hpp"
#include "task/CancellationSource.hpp"
#include "ui/Label.hpp"
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

using namespace Engine;

// A lifetime renewed after a cancel: tokens taken before stay cancelled, new ones are live and
// are cancelled by the next cancel; a never-cancelled lifetime is kept as it is.
TEST(CancellationRenew, OldTokensStayCancelledAndNewOnesAreLive) {
    for (const bool holdToken : {false, true}) {
        CancellationSource source;
        CancellationToken before = source.Token();
        source.Cancel();
        if (!holdToken) before = CancellationToken();
        source.Renew();
        EXPECT_FALSE(source.IsCancellationRequested()) << holdToken;
        if (holdToken) {
            EXPECT_TRUE(before.IsCancellationRequested());
        }
        int calls = 0;
        const CancellationToken after = source.Token();
        after.Register([&calls] { ++calls; });
        EXPECT_FALSE(after.IsCancellationRequested());
        source.Cancel();
        EXPECT_TRUE(after.IsCancellationRequested());
        EXPECT_EQ(calls, 1) << holdToken;
    }
}

TEST(CancellationRenew, ALinkedSourceRenewedIsNotCancelledByItsOldParents) {
    CancellationSource parent, other;
    CancellationSource linked = CancellationSource::CreateLinked(parent.Token(), other.Token());
    linked.Cancel();
    linked.Renew();
    parent.Cancel(); // its callback still reaches the old linked state only
    EXPECT_FALSE(linked.IsCancellationRequested());
}

namespace {
struct Probe : Component {
    CancellationToken Taken;
    void OnEnable() override { Taken = DisableToken(); }
};
} // namespace

// A pooled node switched off and on again: its tokens are cancelled and renewed as before, and when
// nothing holds the old ones the switch allocates nothing.
TEST(CancellationRenew, APooledNodeSwitchedOnAgainAllocatesNothing) {
    Node root("Pool");
    Node& child = root.AddChild("Sprite");
    child.AddComponent<Component>();
    child.SetActive(false);
    child.SetActive(true);
    {
        TestSupport::AllocationCounter counter;
        for (int i = 0; i < 8; ++i) {
            child.SetActive(false);
            child.SetActive(true);
        }
        EXPECT_EQ(counter.Count(), 0u);
    }
    auto& probe = child.AddComponent<Probe>();
    const CancellationToken life = child.LifetimeToken();
    const CancellationToken enabled = probe.Taken;
    child.SetActive(false);
    EXPECT_TRUE(life.IsCancellationRequested());
    EXPECT_TRUE(enabled.IsCancellationRequested());
    child.SetActive(true);
    EXPECT_FALSE(child.LifetimeToken().IsCancellationRequested());
    EXPECT_FALSE(probe.Taken.IsCancellationRequested());
    EXPECT_TRUE(life.IsCancellationRequested()); // the old lifetime stays over
    root.Destroy();
}

TEST(LabelText, SetAgainUnchangedAllocatesNothingAndAChangeStillShows) {
    Label label;
    const std::string longText = "a text longer than any small-string buffer";
    label.SetText(longText);
    {
        TestSupport::AllocationCounter counter;
        for (int i = 0; i < 4; ++i) label.SetText(longText);
        EXPECT_EQ(counter.Count(), 0u);
    }
    const std::pair<const char*, const char*> changes[] = {
        {"12", "12"}, {"", ""}, {"3", "3"}, {"회피", "회피"}};
    for (const auto& [set, shown] : changes) {
        label.SetText(set);
        EXPECT_EQ(label.Text(), shown);
    }
}

namespace {
std::map<std::string, int> g_loads;
std::shared_ptr<Sprite> CountedSprite(const std::string& path) {
    ++g_loads[path];
    return Sprite::FromColor(Color::White(), 4, 4);
}
std::shared_ptr<const RigData> OnePartRig(const std::string& sprite) {
    return RigData::FromJson(nlohmann::json::parse(R"({"bones": [{"name": "root"}],
        "sprites": [{"bone": "root", "sprite": ")" +
                                                   sprite + R"(", "size": [1, 1]}]})"),
                             sprite);
}
} // namespace

// A pooled view unbound and bound again to the same rig loads its sprites once, through the
// source it was given; another rig loads its own.
TEST(SkeletonSprites, ComeFromTheSourceAndStayWhileUnbound) {
    g_loads.clear();
    Node node("View");
    auto& renderer = node.AddComponent<SkeletonRenderer>();
    renderer.SetSpriteSource(&CountedSprite);
    const auto rock = OnePartRig("Rock"), soot = OnePartRig("Soot");
    const struct {
        std::shared_ptr<const RigData> rig;
        int rockLoads, sootLoads;
    } binds[] = {{rock, 1, 0}, {rock, 1, 0}, {soot, 1, 1}, {rock, 2, 1}};
    for (const auto& b : binds) {
        renderer.SetSkeleton(std::make_shared<Skeleton>(b.rig));
        renderer.SetSkeleton(nullptr);
        renderer.SetSkeleton(std::make_shared<Skeleton>(b.rig));
        EXPECT_EQ(g_loads["Rock"], b.rockLoads);
        EXPECT_EQ(g_loads["Soot"], b.sootLoads);
    }
    node.Destroy();
}
