/*
 * Runs whole battles over the fake loop and checks what the controller does at their edges: the
 * field is emptied when a run fails, the hero revives at the next start, a kill is reported within
 * its step, and a skill level gained outside the fight is seen inside it. The loop's start and end
 * events are raised by hand, because the fake loop has no stage rules to raise them.
 */
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "InGame/Battle/ProjectileSystem.hpp"
#include "game/battle/BattleFixture.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;
using namespace BattleTests;

TEST(BattleWorld, AFailedRunClearsTheFieldAndTheNextStartRevivesTheHero) {
    Battle battle;
    EnemyEntity& e = battle.Spawn(Normal, {0, 4});
    battle.Spawn(Normal, {1, 4});
    ProjectileLaunch launch;
    launch.ProjectileId = 100;
    battle.Ctx->Projectiles().SpawnProjectile(battle.Hero(), e, 1.0f, false, std::move(launch));
    int cleared = 0;
    battle.Ctx->OnTransientCleared.Subscribe([&] { ++cleared; });
    // Far more than the hero's health, so this one hit ends the first life.
    battle.Hero().Apply({100000.0f});
    EXPECT_EQ(battle.Loop.HeroDeaths, 1);
    battle.Hero().Apply({1.0f}); // dead: reported once per life
    EXPECT_EQ(battle.Loop.HeroDeaths, 1);

    battle.Loop.OnLoopEnded.Invoke(false);
    EXPECT_TRUE(battle.Ctx->Enemies().empty());
    EXPECT_TRUE(battle.Ctx->Projectiles().Active().empty());
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(battle.Loop.Killed.empty()); // removed, not killed: no reward, no kill report

    battle.Loop.OnLoopStarted.Invoke();
    EXPECT_FLOAT_EQ(battle.Hero().Hp(), battle.Hero().MaxHp());
    // The death report is armed again by the restart, so the count goes from 1 to 2.
    battle.Hero().Apply({100000.0f});
    EXPECT_EQ(battle.Loop.HeroDeaths, 2); // a new life reports again
}

TEST(BattleWorld, AKillIsReportedAndRemovedInTheStepOfTheHit) {
    Battle battle;
    EnemyEntity& e = battle.Spawn(Normal, {0, 3});
    // 22 - 21 = 1, so the shot's 5 damage is certain to kill.
    e.Apply({21.0f}); // one hit point left
    ProjectileLaunch launch;
    launch.ProjectileId = 100;
    battle.Ctx->Projectiles().SpawnProjectile(battle.Hero(), e, 5.0f, false, std::move(launch));
    int steps = 0;
    // The cap of 16 steps is 2 s of battle, so a shot that misses fails the test instead of
    // hanging it.
    while (!e.IsDead() && steps < 16) {
        battle.Step(0.125f);
        ++steps;
    }
    ASSERT_TRUE(battle.Ctx->Enemies().empty() || !e.IsDead());
    EXPECT_TRUE(battle.Ctx->Enemies().empty()); // gone by the end of the step that killed it
    EXPECT_EQ(battle.Loop.Killed.size(), 1u);
}

TEST(BattleWorld, LevellingASlottedSkillReachesTheFightAtOnce) {
    Battle battle;
    auto& skills = World::Get<SkillSystem>();
    ASSERT_TRUE(skills.Add(2000));
    World::Get<LoadoutSystem>().EquipSkill(0, 2000);
    const auto before = battle.Hero().Skills()[0];
    ASSERT_TRUE(before);
    ASSERT_TRUE(skills.LevelUp(2000));
    // Nothing is equipped again in between: the occupied slot itself has to yield the new level.
    const auto after = battle.Hero().Skills()[0];
    ASSERT_TRUE(after);
    EXPECT_NE(after, before); // the new level's record, with its own numbers
    EXPECT_GT(after->Stat().Damage(), before->Stat().Damage());
}
