#include "anim/BoneFollower.hpp"
#include "anim/RigLibrary.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "engine/render/RenderHarness.hpp"
#include "render/SpriteLoader.hpp"
#include "render/SpriteRenderer.hpp"
#include "support/AllocationCounter.hpp"
#include <cmath>
#include <cstdlib>

using namespace Engine;
using EngineTest::Describe;
using EngineTest::Near;

namespace {

const Color kRed = Color::Rgb255(255, 0, 0);
const Color kGreen = Color::Rgb255(0, 255, 0);
const Color kBlue = Color::Rgb255(0, 0, 255);

// A red body square with a blue backing drawn behind it (listed later, lower order) and a green weapon
// square 1.5 units to the right of the body; "swing" turns the body from 0 to 180 degrees over 1 s.
std::shared_ptr<const RigData> SquaresRig() {
    return RigData::FromJson(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}, {"name": "body", "parent": "root"},
                {"name": "weapon", "parent": "body", "x": 1.5}],
      "sprites": [{"bone": "body", "sprite": "Red", "size": [1, 1], "order": 0},
                  {"bone": "weapon", "sprite": "Green", "size": [0.5, 0.5], "order": 1},
                  {"bone": "body", "sprite": "Blue", "size": [1.5, 1.5], "order": -1}],
      "clips": [{"name": "swing", "duration": 1,
                 "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 180}]}}}]
    })"),
                             "squares");
}

struct SkeletonRender : EngineTest::RenderHarness {
    SkeletonRenderer* renderer = nullptr;

    SkeletonRender() {
        renderer = &scenes.CreateNode("Character").AddComponent<SkeletonRenderer>();
        renderer->SetRig(SquaresRig());
        // Sorted by order: blue (-1), red (0), green (1).
        renderer->SetAttachmentSprite(0, Sprite::FromColor(kBlue, 100, 100));
        renderer->SetAttachmentSprite(1, Sprite::FromColor(kRed, 100, 100));
        renderer->SetAttachmentSprite(2, Sprite::FromColor(kGreen, 100, 100));
    }
    Skeleton& Pose(float time) {
        Skeleton& skeleton = *renderer->GetSkeleton();
        skeleton.SetAnimation(0, "swing", false);
        skeleton.Update(time);
        return skeleton;
    }
    // Image pixel of a world point: 114 px per unit around the middle of the 540 x 1140 frame.
    static Color At(const Sprite& shot, Vec2 world) {
        return shot.PixelAt(static_cast<int>(270 + world.x * 114), static_cast<int>(570 - world.y * 114));
    }
};

} // namespace

TEST_F(SkeletonRender, PartsFollowTheirBonesMidClipInDrawOrder) {
    struct Case {
        float time;
        bool flip;
        Vec2 node;
        Vec2 weapon; // where the green square must be
        Vec2 empty;  // where it must not be
    };
    const float d = 1.5f * 0.70710678f;
    const Case cases[] = {
        {0.0f, false, {}, {1.5f, 0}, {0, 1.5f}},
        {0.5f, false, {}, {0, 1.5f}, {1.5f, 0}},
        {0.25f, false, {1, -1}, {1 + d, -1 + d}, {1 - d, -1 + d}},
        {0.25f, true, {1, -1}, {1 - d, -1 + d}, {1 + d, -1 + d}},
    };
    for (const auto& c : cases) {
        renderer->GetNode().SetLocalPosition(c.node);
        renderer->SetFlipX(c.flip);
        Pose(c.time);
        const auto shot = Shot();
        const std::string label = "t " + std::to_string(c.time) + (c.flip ? " flipped" : "");
        EXPECT_TRUE(Near(At(*shot, c.weapon), kGreen)) << label << " " << Describe(At(*shot, c.weapon));
        EXPECT_TRUE(Near(At(*shot, c.empty), kBackground)) << label << " " << Describe(At(*shot, c.empty));
        EXPECT_TRUE(Near(At(*shot, c.node), kRed)) << label << ": the body is drawn over its backing";
        // 0.625 up the body's own y axis lies outside the red square and inside its blue backing.
        const float turn = c.time * 3.14159265f;
        const Vec2 backing{-0.625f * std::sin(turn) * (c.flip ? -1.0f : 1.0f), 0.625f * std::cos(turn)};
        EXPECT_TRUE(Near(At(*shot, c.node + backing), kBlue)) << label << ": the backing shows around it";
    }
}

TEST_F(SkeletonRender, TintFlashAndFlashAlphaColourTheWholeCharacter) {
    Pose(0);
    struct Case {
        Color tint;
        float amount;
        Color flash;
        Color body;
    };
    const Case cases[] = {
        {Color::White(), 1.0f, Color::White(), Color::White()},
        {Color::White(), 0.5f, Color::White(), Color::Rgb255(255, 128, 128)},
        {Color::Rgb255(128, 255, 255), 0.0f, Color::White(), Color::Rgb255(128, 0, 0)},
        // The flash colour's alpha is the character's opacity (how enemies fade in and out): each part is
        // half transparent, so the red body shows its blue backing and the background through it.
        {Color::White(), 0.0f, Color{1, 1, 1, 0.5f},
         Color{0.5f + kBackground.r * 0.25f, kBackground.g * 0.25f, 0.25f + kBackground.b * 0.25f, 1}},
    };
    for (const auto& c : cases) {
        renderer->SetColor(c.tint);
        renderer->SetFlashAmount(c.amount);
        renderer->SetFlashColor(c.flash);
        const auto shot = Shot();
        EXPECT_TRUE(Near(At(*shot, {}), c.body, 4.0f / 255.0f)) << Describe(At(*shot, {}));
    }
}

TEST_F(SkeletonRender, BoneFollowerSitsOnTheBoneAsDrawn) {
    renderer->GetNode().SetLocalPosition({1, 2});
    renderer->GetNode().SetLocalRotation(90);
    renderer->GetNode().SetLocalScale({2, 2});
    Node& holder = scenes.CreateNode("Holder");
    holder.SetLocalRotation(30);
    Node& hand = holder.AddChild("Hand");
    auto& follower = hand.AddComponent<BoneFollower>();
    follower.SetTarget(renderer, "weapon");
    Pose(0.5f); // weapon at (0, 1.5) in rig space, turned 90 degrees
    follower.Refresh();
    // Node: turn 90, scale 2, move by (1, 2): (0, 1.5) -> (-3, 0) -> (-2, 2); 90 + 90 = 180 degrees.
    EXPECT_NEAR(hand.Position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(hand.Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(std::remainder(Renderer2D::WorldRotation(hand) - 180.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(follower.HasBone());
    follower.SetTarget(renderer, "tail");
    EXPECT_FALSE(follower.HasBone());
}

// The shipped rigs with their generated sprites, posed mid-attack. Set BRIMHOLD_RIG_SHOT to a file name
// to keep the picture (docs/images/rigs_mid_attack.png is one).
TEST_F(SkeletonRender, ShippedRigsDrawTheirSpritesMidAttack) {
    Assets assets(BRIMHOLD_ASSETS_DIR);
    Resources resources;
    RegisterSpriteLoader(resources, assets);
    Resources::SetCurrent(&resources);
    RigLibrary library(BRIMHOLD_ASSETS_DIR);
    camera->SetBackgroundColor(Color::Rgb255(38, 43, 99));
    struct Placed {
        const char* rig;
        const char* clip;
        Vec2 at;
    };
    const Placed cast[] = {
        {"Rigs/Hero", "attack_0", {-1.1f, 1.5f}},           {"Rigs/Unit/SparkTinker", "attack", {1.2f, 1.5f}},
        {"Rigs/Enemy/SootSprite", "attack", {-1.5f, -1.f}}, {"Rigs/Enemy/ScrapGoblin", "move", {0.f, -1.f}},
        {"Rigs/Enemy/CinderBat", "attack", {1.5f, -1.f}},   {"Rigs/Enemy/SlagKing", "attack", {0.f, -4.9f}},
    };
    std::vector<SkeletonRenderer*> drawn;
    for (const auto& p : cast) {
        auto rig = library.Load(p.rig);
        ASSERT_NE(rig, nullptr) << p.rig;
        auto& r = scenes.CreateNode(p.rig).AddComponent<SkeletonRenderer>();
        r.GetNode().SetLocalPosition(p.at);
        r.SetOrderInLayer(static_cast<int>(-p.at.y * 10));
        Skeleton& skeleton = r.SetRig(rig);
        skeleton.SetAnimation(0, p.clip, true);
        skeleton.Update(GetWindupTime(*rig, p.clip) * 0.75f); // winding up, just before the throw
        drawn.push_back(&r);
    }
    // The hero's weapon and helmet are outfit sprites that follow its bones, as the hero view places them.
    for (auto [bone, sprite] : {std::pair{"weapon", "Sprites/UIs/Icon/Equipment/10000_outfit"},
                                std::pair{"head", "Sprites/UIs/Icon/Equipment/11000_outfit"}}) {
        Node& part = scenes.CreateNode(bone);
        part.AddComponent<SpriteRenderer>().SetSprite(resources.Load<Sprite>(sprite));
        part.GetComponent<SpriteRenderer>()->SetOrderInLayer(drawn[0]->OrderInLayer() + 1);
        auto& follower = part.AddComponent<BoneFollower>();
        follower.SetTarget(drawn[0], bone);
        follower.SetFollowRotation(std::string_view(bone) == "weapon");
    }
    renderer->GetNode().SetActive(false);
    const auto shot = Shot();
    if (const char* keep = std::getenv("BRIMHOLD_RIG_SHOT")) video->SaveScreenshot(keep);
    Resources::SetCurrent(nullptr);
    for (auto* r : drawn) {
        // Every character covers its body bone with its own picture, not the background.
        const Vec2 body = r->BoneWorldPosition("body");
        EXPECT_FALSE(Near(At(*shot, body), Color::Rgb255(38, 43, 99), 12.0f / 255.0f))
            << r->GetNode().Name() << " at " << body.x << "," << body.y;
    }
}

// A death fall plays on the renderer's own skeleton; the next one on the same rig reuses it as new.
TEST_F(SkeletonRender, SetRigAgainOnTheSameRigResetsItsOwnSkeletonWithoutAllocating) {
    const auto rig = renderer->GetSkeleton()->RigPtr();
    const Vec2 setup = renderer->GetSkeleton()->BoneWorldPosition("weapon");
    Pose(0.25f);
    renderer->SetRig(rig); // once warm: its list of spare entries has room
    Skeleton& first = Pose(0.5f);
    first.SetFlipX(true);
    first.OnEvent = [](int, const RigEvent&) {};
    ASSERT_GT((first.BoneWorldPosition("weapon") - setup).Length(), 0.1f);
    renderer->SetSkeleton(nullptr); // unbound in between, as a pooled view is
    Skeleton* again = nullptr;
    {
        TestSupport::AllocationCounter counter;
        again = &renderer->SetRig(rig);
        again->SetAnimation(0, "swing", false);
        again->Update(0.25f);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(again, &first);
    again->ClearTracks();
    again->ApplyPose();
    EXPECT_FALSE(again->FlipX());
    EXPECT_FALSE(again->OnEvent);
    EXPECT_LT((again->BoneWorldPosition("weapon") - setup).Length(), 1e-5f);
    // Held elsewhere, it is left alone: the next call makes a new one.
    const std::shared_ptr<Skeleton> held = renderer->SkeletonPtr();
    EXPECT_NE(&renderer->SetRig(rig), held.get());
}
