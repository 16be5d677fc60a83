/*
 * Checks the dungeon path walk and the stat factors by calling them directly, without running
 * battle frames. The path strategy is handed a position and a time step and returns the next
 * position, keeping each enemy's progress between calls, so every result is fed into the next
 * call. The factor test loads one row into each loop and compares the multipliers.
 */
#include "Core/@System/DungeonSystem.hpp"
#include "InGame/Battle/DungeonSkillLoop.hpp"
#include "InGame/Battle/DungeonUnitLoop.hpp"
#include "InGame/Battle/RhombusPathMoveStrategy.hpp"
#include "game/battle/BattleFixture.hpp"
#include <gtest/gtest.h>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EStatType;

TEST(RhombusPathMoveStrategy, WalksCornerByCornerSnapsAndReportsTheEndOnce) {
    Battle battle;
    EnemyEntity& e = battle.Spawn(Normal, {0, 0}); // 1.1 units per second
    std::vector<EnemyEntity*> ended;
    RhombusPathMoveStrategy path({{0, 0}, {0, 1}, {1, 1}}, [&](EnemyEntity& who) { ended.push_back(&who); });
    // The hero stands far off the path, so any pull toward it would show in the positions.
    const Engine::Vec2 hero{50, 50};
    // Starts toward corner 1 (it stands on corner 0), 0.55 per half second.
    Engine::Vec2 at = path.ComputeNextPos(e, {0, 0}, hero, 0.5f);
    EXPECT_NEAR(at.y, 0.55f, 1e-5f);
    at = path.ComputeNextPos(e, at, hero, 0.5f);
    EXPECT_EQ(at, (Engine::Vec2{0, 1})) << "within a step it snaps onto the corner";
    // Only 0.45 was left to the corner and the other 0.1 of the step is dropped: this step gives
    // 0.55 along x, not 0.65.
    at = path.ComputeNextPos(e, at, hero, 0.5f);
    EXPECT_NEAR(at.x, 0.55f, 1e-5f);
    EXPECT_TRUE(ended.empty());
    at = path.ComputeNextPos(e, at, hero, 0.5f);
    EXPECT_EQ(at, (Engine::Vec2{1, 1}));
    EXPECT_EQ(ended, std::vector<EnemyEntity*>{&e});
    EXPECT_FALSE(path.IsWalking(e));
    // Seen anew after the end (a pooled enemy reused), it starts over toward corner 1.
    path.ComputeNextPos(e, {0, 0}, hero, 0.0625f);
    EXPECT_TRUE(path.IsWalking(e));
    path.Forget(e);
    EXPECT_FALSE(path.IsWalking(e));

    RhombusPathMoveStrategy none({}, [&](EnemyEntity& who) { ended.push_back(&who); });
    // With no corners the enemy stays where it is and no end is reported; the final count of two
    // would catch a call from here.
    EXPECT_EQ(none.ComputeNextPos(e, {3, 4}, hero, 1.0f), (Engine::Vec2{3, 4}));
    RhombusPathMoveStrategy single({{2, 0}}, [&](EnemyEntity& who) { ended.push_back(&who); });
    // The only corner is itself the target, 0.5 away and within the 0.55 step, so the enemy snaps
    // onto it and ends in one call.
    EXPECT_EQ(single.ComputeNextPos(e, {1.5f, 0}, hero, 0.5f), (Engine::Vec2{2, 0}));
    EXPECT_EQ(ended.size(), 2u) << "a one-corner path ends on reaching it";
}

TEST(DungeonLoops, StatFactorsComeFromTheRowAndTheConfig) {
    Battle battle;
    auto& dungeons = World::Get<DungeonSystem>();
    DungeonSkillLoop& skill = dungeons.SkillLoop();
    DungeonUnitLoop& unit = dungeons.UnitLoop();
    // Init is enough to set the factors, so no run is entered. The knockback factor is the addend
    // itself, 0.5, and not one plus it.
    skill.Init(1002); // HpMultiplier 1.32; config MoveSpeedMultiplier 0.8, knockback addend 0.5
    unit.Init(2002);  // AtkMultiplier 0.6868, HpMultiplier 1.056; RangeMultifier 1, addend 1
    const struct {
        EStatType stat;
        float skill, unit;
    } cases[] = {
        {EStatType::AttackDamage, 1.0f, 0.6868f},     {EStatType::AttackRange, 1.0f, 1.0f},
        {EStatType::Health, 1.32f, 1.056f},           {EStatType::MoveSpeed, 0.8f, 1.0f},
        {EStatType::KnockbackRegistance, 0.5f, 1.0f}, {EStatType::AttackSpeed, 1.0f, 1.0f},
    };
    // The checks are not fatal, so one wrong factor does not hide the rest, and the stat's name
    // tells which case failed.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(skill.Multiplier().GetStat(c.stat), c.skill) << Enums::ToString(c.stat);
        EXPECT_FLOAT_EQ(unit.Multiplier().GetStat(c.stat), c.unit) << Enums::ToString(c.stat);
    }
}
