/*
 * Fires shots from the hero at placed enemies and reads the outcome from lost health, pending
 * damage and the list of active projectiles. The helper struct owns a battle and ticks only its
 * projectile system, so targets stay where they were spawned. Each launch option is tested on its
 * own: pierce, bounce, overshoot, retargeting, instant kill and critical hits. The later tests
 * step the whole controller instead, for knockback, kill rewards and the boss intro.
 */
#include "Common/Enums/ECurrencyType.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "InGame/Battle/Effects/EffectFactory.hpp"
#include "InGame/Battle/ProjectileSystem.hpp"
#include "game/battle/BattleFixture.hpp"
#include "game/data/ScriptedRandom.hpp"
#include <gtest/gtest.h>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EModifierType;
using Enums::EStatType;

namespace {

// An exact binary fraction, so sums of steps have no rounding error; a weapon shot covers 11 *
// 0.125 = 1.375 units in one.
constexpr float Dt = 0.125f;
constexpr int WeaponProjectile = 100; // 11 units per second

struct Shots {
    Battle battle;
    ProjectileSystem& Projectiles() { return battle.Ctx->Projectiles(); }
    ProjectileEntity* Fire(IBattleTarget& target, ProjectileLaunch launch, float damage = 10.0f,
                           bool canCritical = false) {
        // Callers leave the id out of their launch; whatever they set is overwritten here.
        launch.ProjectileId = WeaponProjectile;
        return Projectiles().SpawnProjectile(battle.Hero(), target, damage, canCritical, std::move(launch));
    }
    void Fly(float seconds) {
        // Adding a half rounds to the nearest whole number of ticks, so 1.0 s gives 8 even if the
        // division falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5f); ++i) Projectiles().Tick(Dt);
    }
    static float Lost(const EnemyEntity& e) { return e.MaxHp() - e.Hp(); }
};

} // namespace

TEST(Projectiles, AStraightShotStopsAtTheClosestBodyOnItsPath) {
    Shots s;
    EnemyEntity& near = s.battle.Spawn(Normal, {0, 3});
    EnemyEntity& aimed = s.battle.Spawn(Normal, {0, 5});
    s.Fire(aimed, {});
    // The damage is booked on the aimed enemy at launch, before anything is hit.
    EXPECT_FLOAT_EQ(aimed.PendingDamage(), 10.0f);
    s.Fly(1.0f);
    // The body at 3 stands in the way of the one at 5, and the shot has no pierce to go on with.
    EXPECT_FLOAT_EQ(Shots::Lost(near), 10.0f);
    EXPECT_FLOAT_EQ(Shots::Lost(aimed), 0.0f);
    EXPECT_FLOAT_EQ(aimed.PendingDamage(), 0.0f); // released when the shot retired
    EXPECT_TRUE(s.Projectiles().Active().empty());
}

TEST(Projectiles, PierceCountsDistinctTargetsAndUnlimitedNeverEnds) {
    const struct {
        int pierce;
        int hit;
        bool flying;
    } cases[] = {{3, 3, false}, {1, 1, false}, {-1, 5, true}};
    for (const auto& c : cases) {
        Shots s;
        std::vector<EnemyEntity*> line;
        // The enemies stand at 2, 3.5, 5, 6.5 and 8. Aiming at the last one sends the shot through
        // them all, and 1 s of flight covers 11 units, enough to pass the whole line.
        for (int i = 0; i < 5; ++i)
            line.push_back(&s.battle.Spawn(Normal, {0, 2.0f + 1.5f * static_cast<float>(i)}));
        ProjectileLaunch launch;
        launch.Pierce = c.pierce;
        s.Fire(*line.back(), std::move(launch));
        s.Fly(1.0f);
        int hit = 0;
        for (EnemyEntity* e : line) hit += Shots::Lost(*e) > 0.0f ? 1 : 0;
        EXPECT_EQ(hit, c.hit) << c.pierce;
        // One hit is worth 10, so a greater loss would mean that the shot struck the same enemy on
        // two steps.
        for (EnemyEntity* e : line) EXPECT_LE(Shots::Lost(*e), 10.0f) << "an enemy counted twice";
        EXPECT_EQ(s.Projectiles().Active().empty(), !c.flying) << c.pierce;
    }
}

TEST(Projectiles, HomingShotsBounceThenReturnWhenNoOneIsLeft) {
    Shots s;
    EnemyEntity& a = s.battle.Spawn(Elite, {0, 3});
    // One unit from the first enemy, well inside the bounce range of 2.
    EnemyEntity& b = s.battle.Spawn(Elite, {1, 3});
    ProjectileLaunch launch;
    launch.Homing = true;
    launch.BounceCount = 2;
    launch.BounceRange = 2.0f;
    s.Fire(a, std::move(launch));
    s.Fly(2.0f);
    // Two bounces after the first hit make three hits of 10.
    EXPECT_FLOAT_EQ(Shots::Lost(a), 20.0f); // a, b, then back to a: a chain may return
    EXPECT_FLOAT_EQ(Shots::Lost(b), 10.0f);
    EXPECT_TRUE(s.Projectiles().Active().empty());

    ProjectileLaunch lone;
    lone.Homing = true;
    lone.BounceCount = 1;
    lone.BounceRange = 0.1f; // nobody else in reach: it flies home
    ProjectileEntity* p = s.Fire(b, std::move(lone));
    s.Fly(0.5f);
    EXPECT_FLOAT_EQ(Shots::Lost(b), 20.0f);
    // Checked before the flag is read, since p is of use only while the shot is still active.
    ASSERT_FALSE(s.Projectiles().Active().empty());
    EXPECT_TRUE(p->IsReturning);
    // The way back is about 3.2 units, roughly 0.3 s at 11 units per second.
    s.Fly(1.0f);
    EXPECT_TRUE(s.Projectiles().Active().empty());
}

TEST(Projectiles, OvershootStrikesAgainAtEveryPass) {
    Shots s;
    EnemyEntity& boss = s.battle.Spawn(Boss, {0, 3});
    ProjectileLaunch launch;
    launch.Homing = true;
    launch.OvershootDuration = 0.4f;
    launch.Retarget = false;
    s.Fire(boss, std::move(launch));
    s.Fly(3.0f);
    // Three passes at the least; the exact number depends on how the shot turns, so only a lower
    // bound is checked.
    EXPECT_GE(Shots::Lost(boss), 30.0f);
    EXPECT_FALSE(s.Projectiles().Active().empty()); // it never ends by hitting
}

TEST(Projectiles, HomingShotsRetargetTheNearestWhenTheirTargetDies) {
    Shots s;
    EnemyEntity& first = s.battle.Spawn(Normal, {0, 6});
    EnemyEntity& second = s.battle.Spawn(Normal, {2, 6});
    ProjectileLaunch launch;
    launch.Homing = true;
    s.Fire(first, std::move(launch));
    // One tick moves the shot 1.375 of its 6 units, so it is still in the air when its target
    // dies.
    s.Fly(0.125f);
    first.Apply({100.0f});
    s.Fly(0.25f);
    // The booked damage follows the shot to its new target before it lands.
    EXPECT_FLOAT_EQ(second.PendingDamage(), 10.0f);
    s.Fly(1.0f);
    EXPECT_FLOAT_EQ(Shots::Lost(second), 10.0f);
}

TEST(Projectiles, InstantKillTakesNormalEnemiesOnly) {
    Shots s;
    EnemyEntity& normal = s.battle.Spawn(Normal, {0, 3});
    EnemyEntity& boss = s.battle.Spawn(Boss, {3, 3});
    std::vector<HitContext> hits;
    normal.OnHit.Subscribe([&](const HitContext& h) { hits.push_back(h); });
    boss.OnHit.Subscribe([&](const HitContext& h) { hits.push_back(h); });
    // The normal enemy is 3 units away and the boss about 4.2, and the normal one is fired at
    // first, so its hit comes first in the list.
    for (EnemyEntity* e : {&normal, &boss}) {
        ProjectileLaunch launch;
        launch.Homing = true;
        launch.IsInstantKill = true;
        s.Fire(*e, std::move(launch));
    }
    s.Fly(1.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[0].IsInstantKill);
    // An instant kill reports the enemy's whole health of 22 in place of the shot's 10.
    EXPECT_FLOAT_EQ(hits[0].Damage, 22.0f);
    EXPECT_TRUE(normal.IsDead());
    EXPECT_FALSE(hits[1].IsInstantKill);
    EXPECT_FLOAT_EQ(hits[1].Damage, 10.0f);
}

TEST(Projectiles, TheCriticalHitIsRolledOnceAtLaunch) {
    Shots s;
    EnemyEntity& a = s.battle.Spawn(Elite, {0, 3});
    EnemyEntity& b = s.battle.Spawn(Elite, {0, 5});
    // Read from the hero, so the test holds whatever the loadout gives.
    const float critDamage = s.battle.Hero().Modifier().GetStat(EStatType::CritDamage);
    {
        BrimholdTest::ScriptedRandom random;
        random.Unit(0.0f); // one success, and no other draw may follow
        ProjectileLaunch launch;
        launch.Pierce = -1;
        s.Fire(b, std::move(launch), 10.0f, true);
        s.Fly(1.0f);
        EXPECT_TRUE(random.Exhausted());
    }
    // Both enemies stand on one line and take the critical amount, though only one draw was made
    // for the shot.
    EXPECT_FLOAT_EQ(Shots::Lost(a), 10.0f * critDamage);
    EXPECT_FLOAT_EQ(Shots::Lost(b), 10.0f * critDamage);
}

TEST(Projectiles, KnockbackPushesAwayFromTheHeroLessItsResistance) {
    const struct {
        float resistance;
        float moved;
    } cases[] = {{0.25f, 0.75f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {-0.5f, 1.0f}};
    // The push is 1 - resistance, with resistance held between 0 and 1: 0.25 leaves 0.75, and -0.5
    // does not push farther than 1.
    for (const auto& c : cases) {
        Battle battle;
        EnemyEntity& e = battle.Spawn(Normal, {0, 5});
        e.Modifier().Add(EStatType::KnockbackRegistance, EModifierType::Add, c.resistance);
        e.AddEffect(EffectFactory::Create(Enums::EEffect::Stun)); // it would otherwise walk afterwards
        battle.Ctx->ApplyKnockback(e, 1.0f);
        battle.Step(Dt, 4);
        // The hero stands at the origin, so away from him is up the y axis from 5.
        EXPECT_NEAR(e.Position().y - 5.0f, c.moved, 1e-4f) << c.resistance;
    }
}

TEST(KillRewards, StonesByEnemyTypeAndOnlyForKills) {
    Battle battle;
    auto& wallet = World::Get<CurrencySystem>();
    const auto stones = [&] { return wallet.Get(Enums::ECurrencyType::ForgeStone); };
    const auto kill = [&](int id, bool die) {
        EnemyEntity& e = battle.Spawn(id, {0, 8});
        if (die)
            e.Apply({10000.0f});
        else
            e.Remove();
        // Read after the death but before the step, because the stones are paid while the
        // controller steps.
        const int before = stones();
        battle.Step(Dt);
        return stones() - before;
    };
    battle.Hero().Modifier().Add(EStatType::Luck, EModifierType::Add, 1.0f);
    EXPECT_EQ(kill(Normal, true), 1);
    EXPECT_EQ(kill(Elite, true), 2);
    EXPECT_EQ(kill(Boss, true), 3);
    EXPECT_EQ(kill(Boss, false), 0); // only left the field
    // Takes back the 1 added above and goes 100 below it; the kill then pays nothing but is still
    // reported.
    battle.Hero().Modifier().Add(EStatType::Luck, EModifierType::Add, -1.0f - 100.0f);
    EXPECT_EQ(kill(Normal, true), 0);
    EXPECT_EQ(battle.Loop.Killed,
              (std::vector<Enums::EEnemyType>{Enums::EEnemyType::normal, Enums::EEnemyType::elite,
                                              Enums::EEnemyType::boss, Enums::EEnemyType::normal}));
}

TEST(BossIntro, FreezesTheBossOnUnscaledTimeAndEndsEarlyOnItsDeath) {
    Battle battle;
    EnemyEntity& boss = battle.Spawn(Boss, {0, 5});
    EXPECT_EQ(battle.Ctx->BossIntroEnemy(), &boss);
    // The first argument is scaled time and the second unscaled; they are equal at normal speed.
    for (int i = 0; i < 7; ++i) battle.Ctx->Frame(Dt, Dt); // 0.875 s of the 1 s freeze
    EXPECT_FLOAT_EQ(boss.Position().y, 5.0f);
    EXPECT_EQ(battle.Ctx->BossIntroEnemy(), &boss);
    // At double speed the freeze still ends on unscaled time.
    battle.Ctx->Frame(2 * Dt, Dt);
    battle.Ctx->Frame(2 * Dt, Dt);
    // Nine frames of 0.125 s make 1.125 s of unscaled time, past the freeze.
    EXPECT_EQ(battle.Ctx->BossIntroEnemy(), nullptr);
    battle.Ctx->Frame(Dt, Dt);
    EXPECT_LT(boss.Position().y, 5.0f); // walking now

    EnemyEntity& elite = battle.Spawn(Elite, {2, 5});
    EXPECT_EQ(battle.Ctx->BossIntroEnemy(), &elite);
    elite.Apply({10000.0f});
    // A single frame is far shorter than the freeze, so it is the death that ends this intro.
    battle.Ctx->Frame(Dt, Dt);
    EXPECT_EQ(battle.Ctx->BossIntroEnemy(), nullptr);
}
