/*
 * Runs the real stage loop with a controller and a sprite presenter on one node until enemies
 * appear, then compares the node's active children with the model. Figures must have a sprite, and
 * enemies must be drawn at their model positions.
 */
#include "Core/@System/StageSystem.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/BattleSpritePresenter.hpp"
#include "support/TempFolder.hpp"
#include "game/battle/BattleFixture.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;
using namespace BattleTests;

TEST(SpritePresenter, DrawsEveryFigureWhereTheModelHasIt) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    Engine::Node root("Battle");
    auto& presenter = root.AddComponent<BattleSpritePresenter>();
    // The presenter is added first because the controller takes its address.
    auto& controller = root.AddComponent<BattleController>(&presenter); // enabled here: binds the stage loop
    ASSERT_TRUE(controller.IsBound());
    // Stops at two enemies or after 360 frames, which is 5.625 s of battle.
    for (int i = 0; i < 60 * 6 && controller.Enemies().size() < 2; ++i)
        controller.Frame(1.0f / 64.0f, 1.0f / 64.0f);
    ASSERT_GE(controller.Enemies().size(), 2u);
    int drawn = 0, withSprite = 0, atEnemy = 0;
    for (const auto& child : root.Children()) {
        // Inactive children are not on screen, so they count neither as figures nor as missing
        // sprites.
        if (!child->ActiveSelf()) continue;
        ++drawn;
        const auto* renderer = child->GetComponent<Engine::SpriteRenderer>();
        withSprite += renderer && renderer->GetSprite() ? 1 : 0;
        for (const EnemyEntity* e : controller.Enemies())
            atEnemy += Engine::Vec2::Distance(child->Position(), e->Position()) < 1e-4f ? 1 : 0;
    }
    // One hero plus the enemies; shots in flight may add more, so this is a lower bound.
    EXPECT_GE(drawn, 1 + static_cast<int>(controller.Enemies().size()));
    EXPECT_EQ(withSprite, drawn); // the hero's, the enemies' and the shots' sprites all exist
    EXPECT_GE(atEnemy, static_cast<int>(controller.Enemies().size()));
    root.Destroy();
}
