/*
 * Boots a game session into its battle scene, stages enemies, hits, zones and beams there by hand,
 * and checks what the battle's view presenter shows for them. A fixture does the booting and finds
 * the battle controller and the presenter on the same scene node. The model side is driven through
 * the controller and an enemy's hit event, while the view side is read back through the presenter.
 * Time advances through scripts given to the session, and the same scripts save a picture of each
 * staging.
 */
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HitContext.hpp"
#include "InGame/Battle/LaserView.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "InGame/Battle/ZoneView.hpp"
#include "anim/Skeleton.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/Screenshots.hpp"
#include "support/TempFolder.hpp"
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using namespace Brimhold;
using TestSupport::GameSession;
using TestSupport::ShotDir;

namespace {

// Member order matters: the session is built from the folder's path, so the folder has to be
// constructed first and destroyed last.
struct Field {
    TestSupport::TempFolder data;
    GameSession game{data.Path()};
    BattleController* battle = nullptr;
    BattleViewPresenter* views = nullptr;

    // The battle belongs to the scene reached by the tap, so it is looked up after the script.
    // Both pointers stay null if its node is absent.
    Field() {
        auto result = game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n");
        EXPECT_TRUE(result.ok) << result.line << ": " << result.error;
        if (Engine::Node* node = game.Find("Battle")) {
            battle = node->GetComponent<BattleController>();
            views = node->GetComponent<BattleViewPresenter>();
        }
    }
    // A still enemy that cannot fall, for a look at it.
    EnemyEntity& Pose(int id, Engine::Vec2 at) {
        // The new enemy is read from the back of the list, so no other spawn may come between
        // these two lines. The -1 multiplier on move speed keeps it in place while frames run.
        battle->SpawnEnemy(id, at);
        EnemyEntity& e = *battle->Enemies().back();
        e.Modifier().Add(Enums::EStatType::MoveSpeed, Enums::EModifierType::Multiple, -1.0f);
        return e;
    }
    void Shot(const std::string& name, const std::string& before = "frames 2") {
        auto result = game.Run(before + "\nscreenshot " + (ShotDir(data) / name).string() + "\n");
        EXPECT_TRUE(result.ok) << result.error;
    }
};

} // namespace

// Every enemy kind in the window, each on a rig of its own, elites and bosses in their dress.
TEST(BattleViewsScenario, EveryEnemyKindIsDrawnOnItsOwnRig) {
    Field f;
    ASSERT_NE(f.battle, nullptr);
    ASSERT_NE(f.views, nullptr);
    const int ids[] = {5001, 5002, 5003, 5004, 5005, 5006, 6001, 6002, 6003, 7001, 7002, 7003};
    std::vector<EnemyEntity*> posed;
    // Four to a row: i = 5 stands at (-0.9, 3.9). The last three ids stand 0.4 lower than 6003,
    // which shares their row: y is 0.9 for them and 1.3 for it.
    for (int i = 0; i < 12; ++i) {
        const float x = -2.7f + 1.8f * static_cast<float>(i % 4);
        const float y = 6.5f - 2.6f * static_cast<float>(i / 4) - (i >= 9 ? 0.4f : 0.0f);
        posed.push_back(&f.Pose(ids[i], {x, y}));
    }
    f.Shot("views_enemies.png");
    std::set<const void*> rigs;
    for (std::size_t i = 0; i < posed.size(); ++i) {
        const CharacterView* view = f.views->ViewOf(*posed[i]);
        ASSERT_NE(view, nullptr) << ids[i];
        const Engine::Skeleton* skeleton = view->Skin().GetSkeleton();
        ASSERT_NE(skeleton, nullptr) << ids[i];
        // The set holds rig addresses, so a rig shared by two kinds is stored once and brings the
        // final count under 12.
        rigs.insert(skeleton->RigPtr().get());
        const float scale = ids[i] >= 7000   ? BattleViewPresenter::BossBarScale
                            : ids[i] >= 6000 ? BattleViewPresenter::EliteBarScale
                                             : 1.0f;
        EXPECT_EQ(view->BarScale(), scale) << ids[i];
    }
    EXPECT_EQ(rigs.size(), 12u); // told apart at a glance: no two kinds share a rig
}

// One hit of every text kind on a row of still enemies: each gets its text.
TEST(BattleViewsScenario, EveryHitTextKindShowsOverItsEnemy) {
    Field f;
    ASSERT_NE(f.battle, nullptr);
    const HitContext hits[] = {
        {.Damage = 5, .IsDodged = true},
        {.Damage = 5, .IsBlocked = true},
        {.Damage = 5, .IsInstantKill = true},
        {.Damage = 12.5f, .IsCritical = true, .IsDot = true},
        {.Damage = 13.5f, .IsDot = true},
        {.Damage = 48, .IsCritical = true},
        {.Damage = 27},
    };
    const std::size_t before = f.views->LiveTexts();
    for (int i = 0; i < 7; ++i) {
        const float x = -2.6f + 1.75f * static_cast<float>(i % 4);
        const float y = 5.5f - 3.0f * static_cast<float>(i / 4);
        EnemyEntity& e = f.Pose(5001 + i % 6, {x, y});
        e.OnHit.Invoke(hits[i]); // the views' side of a hit, as the model raises it
    }
    // No frame has run since the first hit, so the texts must appear within the event call itself.
    EXPECT_EQ(f.views->LiveTexts(), before + 7);
    f.Shot("views_hit_texts.png", "frames 12");
}

// Every zone decal and every beam kind at once: drops halfway down, the rest landed, beams lit.
TEST(BattleViewsScenario, EveryZoneAndBeamKindIsShown) {
    Field f;
    ASSERT_NE(f.views, nullptr);
    const char* zones[] = {"DropDuck", "DropRefrigerator", "Durian", "Watermelon",  "TomatoRain",
                           "DirtyPot", "MincingBlade",     "Naruto", "BlenderFoam", "Snow"};
    for (int i = 0; i < 10; ++i) {
        const float x = -3.0f + 2.0f * static_cast<float>(i % 4);
        const float y = 4.5f - 2.4f * static_cast<float>(i / 4);
        // The first four are drops, caught halfway down; the others have landed.
        f.views->PlayZoneView(std::string("Prefabs/Projectile/") + zones[i], {x, y}, i < 4 ? 2.0f : 0.25f,
                              30.0f, 0.9f);
    }
    const char* beams[] = {"LaserView", "IronLaserView", "LineLaserView"};
    for (int i = 0; i < 3; ++i)
        f.views->LaserViewSpawned(900 + i, std::string("Prefabs/Projectile/") + beams[i],
                                  {-3.5f, -3.0f - 0.9f * static_cast<float>(i)}, -90.0f, 7.0f,
                                  0.1f + 0.1f * static_cast<float>(i));
    // One second is half of the 2 s given to the first four and well past the 0.25 s of the other
    // six, hence the counts of 4 and 6 below.
    f.Shot("views_zones_lasers.png", "wait 1");
    std::size_t landed = 0, falling = 0;
    // Each condition adds 0 or 1. A drop without a falling picture is not counted, so missing art
    // fails too.
    for (const ZoneView* z : f.views->PlacedZones()) {
        landed += z->Landed() && z->GetNode().ActiveSelf();
        falling += !z->Landed() && z->Falling().Enabled() && z->Falling().GetSprite();
    }
    EXPECT_EQ(landed, 6u);
    EXPECT_EQ(falling, 4u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(f.views->LaserViewOf(900 + i), nullptr);
        EXPECT_TRUE(f.views->LaserViewOf(900 + i)->Visible());
        f.views->ViewReleased(900 + i);
    }
}
