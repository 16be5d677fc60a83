#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/LaserView.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "InGame/Battle/ZoneSystem.hpp"
#include "InGame/Battle/ZoneView.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "game/battle/BattleFixture.hpp"
#include "render/LineRenderer.hpp"
#include "render/ParticleEmitter.hpp"
#include "render/Sprite.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace Brimhold;
using namespace BattleTests;

namespace {

// A battle world with the window's presenter attached, stepped through the zone, beam and
// projectile phases the way the battle step runs them, views last.
struct Viewed {
    Battle battle;
    Engine::Node root{"Views"};
    BattleViewPresenter& views = root.AddComponent<BattleViewPresenter>();
    std::shared_ptr<RuntimeEntitySkillData> record;

    Viewed() { battle.Ctx->SetPresenter(&views); }
    ~Viewed() {
        battle.Ctx->Zones().Clear();
        battle.Ctx->SetPresenter(nullptr);
        root.Destroy();
    }
    EnemyEntity& Still(Engine::Vec2 at) {
        EnemyEntity& e = battle.Spawn(Elite, at);
        e.Modifier().Add(Enums::EStatType::MoveSpeed, Enums::EModifierType::Multiple, -1.0f);
        return e;
    }
    void Fire(int id, EnemyEntity& target) {
        record = RuntimeEntitySkillData::Create(id, {[] { return 0.5f; }, nullptr, [] { return 20.0f; }});
        record->Behaviour = SkillFactory::Create(*record);
        record->Target = battle.Ctx->HandleOf(&target);
        record->Behaviour->Fire(*battle.Ctx, battle.Hero());
    }
    void Step(float dt) {
        battle.Ctx->Series().Tick(dt);
        battle.Ctx->Zones().TickZones(dt);
        battle.Ctx->Zones().TickBeams(dt);
        battle.Ctx->Projectiles().Tick(dt);
        views.Tick(dt);
    }
};

constexpr float Dt = 1.0f / 32.0f;

// Every lasting zone and beam of the model has its view, where the model says it is.
void ExpectViewsFollowTheModel(const Viewed& v, int id) {
    for (const auto* z : v.battle.Ctx->Zones().Zones()) {
        if (z->View == 0) continue;
        const ZoneView* view = v.views.ZoneViewOf(z->View);
        ASSERT_NE(view, nullptr) << id;
        EXPECT_NEAR(view->GetNode().Position().x, z->Center.x, 1e-4f) << id;
        EXPECT_NEAR(view->GetNode().Position().y, z->Center.y, 1e-4f) << id;
    }
    for (const auto* b : v.battle.Ctx->Zones().Beams()) {
        ASSERT_NE(b->View, 0) << id;
        const LaserView* view = v.views.LaserViewOf(b->View);
        ASSERT_NE(view, nullptr) << id;
        if (!view->Visible()) continue;
        EXPECT_NEAR(view->Glow().Points().front().x, b->Origin.x, 1e-4f) << id;
        EXPECT_NEAR(view->Glow().Points().front().y, b->Origin.y, 1e-4f) << id;
        if (b->Skill) continue; // a drain ends at its smoothed target point
        const float a = b->AngleDeg * 3.14159265f / 180.0f;
        EXPECT_NEAR(view->End().x, b->Origin.x + std::cos(a) * b->Length, 1e-3f) << id;
        EXPECT_NEAR(view->End().y, b->Origin.y + std::sin(a) * b->Length, 1e-3f) << id;
    }
}

} // namespace

// One row per zone, drop, beam and drain skill: its views appear, follow the model and all go
// back to their pools when the skill is over; a second cast reuses them.
TEST(SkillViews, EveryZoneBeamAndDrainSkillShowsItsViewsAndReturnsThem) {
    const struct {
        int id;
        bool placed;  // drop or area views placed for a duration
        bool lasting; // zones the world moves (orbiting, homing)
        bool beams;
    } rows[] = {
        {200, true, false, false}, {201, true, false, false}, {203, true, false, false},
        {204, false, false, true}, {208, true, false, false}, {210, true, false, false},
        {211, true, false, false}, {212, true, false, false}, {213, false, true, false},
        {214, false, true, false}, {310, false, false, true}, {313, false, false, true},
        {315, true, false, false}, {339, false, false, true}, {344, false, false, true},
    };
    for (const auto& row : rows) {
        Viewed v;
        EnemyEntity& target = v.Still({0, 3});
        std::size_t most = 0, mostPlaced = 0, mostLasting = 0, mostBeams = 0;
        std::set<const void*> nodes;
        for (int cast = 0; cast < 2; ++cast) {
            v.Fire(row.id, target);
            for (int i = 0; i < static_cast<int>(8.0f / Dt); ++i) {
                v.Step(Dt);
                ExpectViewsFollowTheModel(v, row.id);
                most = std::max(most, v.views.LiveSkillViews());
                mostPlaced = std::max(mostPlaced, v.views.PlacedZones().size());
                std::size_t lasting = 0;
                for (const auto* z : v.battle.Ctx->Zones().Zones()) lasting += z->View != 0;
                mostLasting = std::max(mostLasting, lasting);
                mostBeams = std::max(mostBeams, v.battle.Ctx->Zones().Beams().size());
                for (const auto* z : v.views.PlacedZones()) nodes.insert(z);
            }
            EXPECT_EQ(v.views.LiveSkillViews(), 0u) << row.id << " cast " << cast;
        }
        EXPECT_GT(most, 0u) << row.id;
        EXPECT_EQ(mostPlaced > 0, row.placed) << row.id;
        EXPECT_EQ(mostLasting > 0, row.lasting) << row.id;
        EXPECT_EQ(mostBeams > 0, row.beams) << row.id;
        // The second cast drew on the pool: no more views than one cast needs at once.
        if (row.placed) {
            EXPECT_LE(nodes.size(), mostPlaced) << row.id;
        }
    }
}

TEST(SkillViews, ADropGathersLandsOnItsDelayAndLeavesAfterItsDuration) {
    Viewed v;
    v.views.PlayZoneView("Prefabs/Projectile/DropDuck", {1, 2}, 1.5f, 3.0f, 2.0f);
    ASSERT_EQ(v.views.PlacedZones().size(), 1u);
    const ZoneView* zone = v.views.PlacedZones().front();
    EXPECT_FALSE(zone->Landed());
    EXPECT_NEAR(zone->DecalAlpha(), ZoneView::TelegraphAlpha * 0.5f, 1e-6f);
    EXPECT_GT(zone->DecalScale(), 2.0f / ZoneView::DecalRadius); // the mark closes in while it falls
    // The duck itself falls from above onto the spot while the mark closes in.
    EXPECT_EQ(zone->Falling().GetSprite(),
              SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>("Sprites/Projectile/Skill/2002"));
    EXPECT_TRUE(zone->Falling().Enabled());
    float lastHeight = zone->Falling().GetNode().Position().y - 2.0f;
    EXPECT_FLOAT_EQ(lastHeight, ZoneView::FallHeight);
    float landedAt = -1.0f, goneAt = -1.0f;
    for (int i = 1; i <= 24 && goneAt < 0.0f; ++i) {
        v.views.Tick(0.25f);
        if (!zone->Landed()) {
            const float height = zone->Falling().GetNode().Position().y - 2.0f;
            EXPECT_LT(height, lastHeight);
            lastHeight = height;
        }
        EXPECT_EQ(zone->Falling().Enabled(), !zone->Landed());
        if (landedAt < 0.0f && zone->JustLanded()) landedAt = 0.25f * i;
        if (v.views.PlacedZones().empty()) goneAt = 0.25f * i;
        if (0.25f * i == 4.0f) {
            EXPECT_EQ(zone->DecalAlpha(), ZoneView::LandedAlpha);
            EXPECT_EQ(zone->DecalScale(), 2.0f / ZoneView::DecalRadius);
            EXPECT_FALSE(zone->Particles().Particles().empty());
        }
    }
    EXPECT_EQ(landedAt, 1.5f);
    EXPECT_EQ(goneAt, 1.5f + 3.0f + 0.25f); // the duration, then its fade
    EXPECT_FALSE(zone->GetNode().ActiveSelf());
    EXPECT_TRUE(zone->Particles().Particles().empty());

    // A failed run returns placed views at once; the next drop takes the same one from the pool.
    v.views.PlayZoneView("Prefabs/Projectile/Snow", {0, 0}, 0.5f, 4.0f, 1.0f);
    EXPECT_EQ(v.views.PlacedZones().front(), zone);
    v.views.Tick(1.0f);
    v.views.TransientCleared();
    EXPECT_TRUE(v.views.PlacedZones().empty());
    EXPECT_FALSE(zone->GetNode().ActiveSelf());
}

TEST(SkillViews, ABeamRunsAlongItsRotationAndAReleasedIdIsForgotten) {
    Viewed v;
    const struct {
        float rotation, length, thickness;
        Engine::Vec2 end;
        float glow;
    } cases[] = {
        {-90.0f, 4.0f, 0.3f, {5, 1}, 0.6f},                   // rotation -90: along +x
        {0.0f, 2.0f, 0.01f, {1, 3}, LaserView::MinGlowWidth}, // 0: along +y; thin beams stay visible
        {180.0f, 1.0f, 0.1f, {1, 0}, 0.2f},                   // 180: along -y
    };
    for (const auto& c : cases) {
        v.views.LaserViewSpawned(7, "Prefabs/Projectile/IronLaserView", {1, 1}, c.rotation, c.length,
                                 c.thickness);
        const LaserView* laser = v.views.LaserViewOf(7);
        ASSERT_NE(laser, nullptr);
        EXPECT_NEAR(laser->End().x, c.end.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(laser->End().y, c.end.y, 1e-5f) << c.rotation;
        EXPECT_FLOAT_EQ(laser->Glow().Width(), c.glow) << c.rotation;
        EXPECT_TRUE(laser->Glow().Enabled());
    }
    // A drain without a target hides its beam but keeps the view.
    v.views.LaserViewUpdated(7, {1, 1}, -90.0f, 0.0f, 0.1f, false);
    const LaserView* laser = v.views.LaserViewOf(7);
    EXPECT_FALSE(laser->Visible());
    EXPECT_FALSE(laser->Core().Enabled());
    v.views.ViewReleased(7);
    EXPECT_EQ(v.views.LaserViewOf(7), nullptr);
    EXPECT_FALSE(laser->GetNode().ActiveSelf());
    v.views.LaserViewUpdated(7, {1, 1}, 0.0f, 3.0f, 0.1f, true); // late news of a released beam
    EXPECT_FALSE(laser->GetNode().ActiveSelf());
}

TEST(EnemyDress, EliteAndBossBarsAreWiderAndWearTheirBadge) {
    Viewed v;
    const struct {
        int enemy;
        float barScale;
        const char* badge;
    } cases[] = {{Normal, 1.0f, nullptr},
                 {Elite, BattleViewPresenter::EliteBarScale, "Sprites/InGame/Badge_Elite"},
                 {Boss, BattleViewPresenter::BossBarScale, "Sprites/InGame/Badge_Boss"},
                 {Normal, 1.0f, nullptr}}; // a pooled view drops the dress of its last enemy
    for (const auto& c : cases) {
        EnemyEntity& e = v.battle.Spawn(c.enemy, {0, 4});
        v.views.EnemySpawned(e);
        const CharacterView* view = v.views.ViewOf(e);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->BarScale(), c.barScale) << c.enemy;
        if (c.badge)
            EXPECT_EQ(view->Badge(), SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(c.badge));
        else
            EXPECT_EQ(view->Badge(), nullptr);
        v.views.EnemyDespawned(e);
    }
}

TEST(EnemyDress, TheBarShakesOnEveryHitThatTakesHpWithinItsStrength) {
    Engine::Node root("Root");
    auto& view = root.AddChild("View").AddComponent<CharacterView>();
    view.Bind(nullptr, nullptr, 100.0f, true);
    view.SetHp(100.0f);
    EXPECT_EQ(view.BarShake(), (Engine::Vec2{})); // no damage, no shake
    float most = 0.0f;
    for (int hit = 0; hit < 3; ++hit) {
        view.SetHp(80.0f - 20.0f * static_cast<float>(hit));
        for (int i = 0; i < 12; ++i) { // 0.1875 s of the 0.2 s shake
            view.Tick(1.0f / 64.0f);
            const float length = view.BarShake().Length();
            EXPECT_LE(length, CharacterView::ShakeStrength + 1e-4f);
            most = std::max(most, length);
        }
    }
    EXPECT_GT(most, CharacterView::ShakeStrength * 0.25f);
    view.Tick(1.0f / 64.0f);
    EXPECT_EQ(view.BarShake(), (Engine::Vec2{})); // over after 0.2 s
    view.SetHp(90.0f);                            // healing does not shake
    view.Tick(1.0f / 64.0f);
    EXPECT_EQ(view.BarShake(), (Engine::Vec2{}));
    root.Destroy();
}
