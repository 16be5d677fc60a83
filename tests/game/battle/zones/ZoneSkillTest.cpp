/*
 * Casts hero and unit skills at a motionless enemy and compares the hits that land with numbers
 * worked out from the skill's own data row. A Cast is one small fight: Still puts an enemy down
 * and starts recording its hits, Fire builds a record, lets SkillFactory choose the behaviour and
 * fires it from the hero, and Run then steps the battle's phases. That order matters, because hits
 * are recorded from the moment of subscription on. Tests about layout read the zones and beams
 * straight after Fire, while those about damage and timing read the recorded hits.
 */
#include "Common/Utils/RandomUtil.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/EnemySkill/Skill_ThrowProjectileBase.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_BlenderFoam.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_DirtyPot.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_DropDuck.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_DropRefrigerator.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Durian.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_FishcakeTop.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_MincingBlade.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_SauceLaser.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_TomatoRain.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_Watermelon.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_PierceLaser.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_RefractLaser.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_Snow.hpp"
#include "InGame/Battle/ZoneSystem.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "game/battle/BattleFixture.hpp"
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EEffect;
using Enums::EModifierType;
using Enums::EStatType;

namespace {

// Base damage, returned by the first callback of the records. Expected values are multiples of it,
// and 0.5 is exact in binary, so the tight tolerances measure the skill's arithmetic and not this
// constant.
constexpr float D = 0.5f;

// A Cast must stay where it was built once Still has run: the hit handler holds its this pointer,
// so a copied or moved Cast would leave the hits going to the old object.
struct Cast {
    Battle battle;
    // Holds the behaviour that Fire returns by reference. A second Fire on the same Cast replaces
    // the record, so a reference from the first should not be used after that.
    std::shared_ptr<RuntimeEntitySkillData> record;
    std::vector<HitContext> hits;
    std::vector<float> hitTimes;
    // Run moves this forward at the start of a step, so a hit in the very first step is stamped
    // 1/32 and not 0. Stepping the battle directly leaves it unchanged.
    float clock = 0.0f;

    EnemyEntity& Still(Engine::Vec2 at) {
        EnemyEntity& e = battle.Spawn(Elite, at);
        // A Multiple of -1 cancels the whole move speed, so distances and angles to the target
        // stay what the test set.
        e.Modifier().Add(EStatType::MoveSpeed, EModifierType::Multiple, -1.0f);
        e.OnHit.Subscribe([this](const HitContext& h) {
            hits.push_back(h);
            hitTimes.push_back(clock);
        });
        return e;
    }
    SkillBase& Fire(int id, EnemyEntity& target) {
        // The behaviour is built from the record and stored in it before the call, and the target
        // goes in as a handle that the battle context can resolve, not as a pointer. Firing
        // directly means that no attack timer has to run out first.
        record = RuntimeEntitySkillData::Create(id, {[] { return D; }, nullptr, [] { return 20.0f; }});
        record->Behaviour = SkillFactory::Create(*record);
        record->Target = battle.Ctx->HandleOf(&target);
        record->Behaviour->Fire(*battle.Ctx, battle.Hero());
        return *record->Behaviour;
    }
    // The battle step's series, zone, beam and projectile phases, without the attackers' own attacks.
    void Run(float seconds, float dt = 1.0f / 32.0f) {
        // Adding 0.5 rounds to the nearest whole number of steps: 0.25 s at 1/32 gives 8 steps and
        // 3 s gives 96. A step of 1/32 is exact in binary, so the clock gathers no rounding error.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
            clock += dt;
            // The series go first, so a zone that a series throws in this step is already there
            // for the zone phase of the same step.
            battle.Ctx->Series().Tick(dt);
            battle.Ctx->Zones().TickZones(dt);
            battle.Ctx->Zones().TickBeams(dt);
            battle.Ctx->Projectiles().Tick(dt);
        }
    }
};

// Tells whether an effect of the type is present at all; how many there are or how long they last
// does not matter.
bool Has(const EnemyEntity& e, EEffect type) {
    return std::any_of(e.Effects().begin(), e.Effects().end(),
                       [type](const auto& x) { return x->Type() == type; });
}

} // namespace

TEST(ZoneSkillFactory, EveryZoneAndBeamIdGetsItsBehaviour) {
    // The folder is declared before the world that is given its path, so it is destroyed after it.
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    // Where one behaviour serves a run of ids, both ends of the run are listed: 310 and 314, 315
    // and 320, 339 and 344. Id 345 lies just past the last run and must get the plain projectile
    // throw, which catches a bound that is one too wide.
    const struct {
        int id;
        // A type_info can't be copied, so the row keeps a reference; the object behind a typeid
        // lives until the program ends.
        const std::type_info& type;
    } cases[] = {
        {200, typeid(Skill_DropDuck)},
        {201, typeid(Skill_TomatoRain)},
        {203, typeid(Skill_Durian)},
        {204, typeid(Skill_SauceLaser)},
        {208, typeid(Skill_Watermelon)},
        {210, typeid(Skill_DropRefrigerator)},
        {211, typeid(Skill_DirtyPot)},
        {212, typeid(Skill_MincingBlade)},
        {213, typeid(Skill_FishcakeTop)},
        {214, typeid(Skill_BlenderFoam)},
        {310, typeid(Skill_PierceLaser)},
        {314, typeid(Skill_PierceLaser)},
        {315, typeid(Skill_Snow)},
        {320, typeid(Skill_Snow)},
        {339, typeid(Skill_RefractLaser)},
        {344, typeid(Skill_RefractLaser)},
        {345, typeid(Skill_ThrowProjectileBase)},
    };
    for (const auto& c : cases) {
        // The callbacks are left empty because the behaviour is created here but not fired.
        auto record = RuntimeEntitySkillData::Create(c.id, {});
        auto behaviour = SkillFactory::Create(*record);
        // Dereferencing gives the dynamic type, and the match is exact: a class derived from the
        // expected one would fail here, while a dynamic_cast would let it through.
        EXPECT_EQ(typeid(*behaviour), c.type) << c.id;
    }
}

// One row per shipped zone, drop, beam and projectile attack: cast at a still enemy, run the fight's phases
// and check the hits against the row's own numbers.
TEST(ZoneSkillScenario, EveryShippedZoneAndBeamAttackLandsItsHits) {
    using Row = EntitySkillData;
    const auto plain = [](const Row&) { return D; };
    // Spreads the damage over the duration in Arg2, one share per tick of Arg3. With a duration of
    // 1 and a tick of 0.25 a hit deals 0.5 / 1 x 0.25 = 0.125.
    const auto perTick = [](const Row& r) { return D / r.Arg2() * r.Arg3(); };
    // The same share, but this row keeps its tick interval in Arg1 instead of Arg3. A tick of 1
    // over a duration of 4 would give 0.125 a hit.
    const auto rain = [](const Row& r) { return D * static_cast<float>(r.Arg1()) / r.Arg2(); };
    // A count of zero or less still means one.
    const auto count = [](const Row& r) { return std::max(1, r.Arg1()); };
    // Landing hit plus one per tick of the duration, per zone.
    const auto schedule = [count](float duration, float tick) {
        // Captured by value, as the returned lambda is called long after schedule has returned.
        // The 1e-4 keeps a quotient that rounding left just under a whole number from losing a
        // tick. Duration 3 with tick 1 and two zones gives 2 x (1 + 3) = 8 hits.
        return [count, duration, tick](const Row& r) {
            return count(r) * (1 + static_cast<int>(std::floor(duration / tick + 1e-4f)));
        };
    };
    // The expectations are functions of the data row and not fixed numbers, so rebalancing the
    // table does not break the test, while a change in how a skill uses its arguments does.
    const struct {
        int id;
        // Damage of a hit before the critical and weakening factors.
        std::function<float(const Row&)> damage;
        // Holds for all hits of the row, those with the second damage included.
        bool dot;
        std::function<int(const Row&)> hits; // exact count; null: at least one
        // A second damage some hits carry (a drone's blast, a typhoon's splits); null: none.
        std::function<float(const Row&)> also = nullptr;
    } rows[] = {
        {200, plain, false, [count](const Row& r) { return count(r); }},
        {201, rain, true, [](const Row& r) { return 1 + static_cast<int>(r.Arg2()) / r.Arg1(); }},
        {203, plain, false, [count](const Row& r) { return 2 * count(r); }},
        {204, plain, false, [count](const Row& r) { return count(r); }},
        {208, plain, false, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {210, plain, false, [count](const Row& r) { return count(r); }},
        {211, plain, false, [](const Row& r) { return 1 + static_cast<int>(r.Arg2()) / r.Arg1(); }},
        {212, plain, false, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {213, plain, false, nullptr},
        {214, plain, false, nullptr},
        {310, perTick, false, nullptr},
        {311, perTick, false, nullptr},
        {312, perTick, false, nullptr},
        {313, perTick, false, nullptr},
        {314, perTick, false, nullptr},
        {315, perTick, true, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {316, perTick, true, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {317, perTick, true, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {318, perTick, true, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {319, perTick, true, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        {320, perTick, true, [schedule](const Row& r) { return schedule(r.Arg2(), r.Arg3())(r); }},
        // The drain ticks over its duration; from 341 on a homing companion shot adds one hit.
        {339, plain, false, [](const Row& r) { return static_cast<int>(r.Arg2() / r.Arg3() + 1e-4f); }},
        {340, plain, false, [](const Row& r) { return static_cast<int>(r.Arg2() / r.Arg3() + 1e-4f); }},
        {341, plain, false, [](const Row& r) { return 1 + static_cast<int>(r.Arg2() / r.Arg3() + 1e-4f); }},
        {344, plain, false, [](const Row& r) { return 1 + static_cast<int>(r.Arg2() / r.Arg3() + 1e-4f); }},
        // Projectile skills at a lone target: one hit per shot of the row's count.
        {100, plain, false, [](const Row&) { return 1; }},
        {202, plain, false, [count](const Row& r) { return count(r); }},
        {205, plain, false, [count](const Row& r) { return count(r); }},
        {206, plain, false, [count](const Row& r) { return count(r); }},
        {207, plain, false, [count](const Row& r) { return count(r); }},
        {209, plain, false, [count](const Row& r) { return count(r); }},
        {300, plain, false, [count](const Row& r) { return count(r); }},
        {304, plain, false, [count](const Row& r) { return count(r); }},
        // Seeds swing past their target and strike again on every pass while they overshoot.
        {305, plain, false, nullptr},
        {309, plain, false, nullptr},
        {321, plain, false, nullptr},
        {326, plain, false, nullptr},
        // Each drone strikes, then blasts at Arg4 of the damage.
        {327, plain, false, [count](const Row& r) { return 2 * count(r) * static_cast<int>(r.Arg2()); },
         [](const Row& r) { return D * r.Arg4(); }},
        {332, plain, false, [count](const Row& r) { return 2 * count(r) * static_cast<int>(r.Arg2()); },
         [](const Row& r) { return D * r.Arg4(); }},
        {333, plain, false, nullptr, [](const Row& r) { return D * r.Arg4(); }},
        {338, plain, false, nullptr, [](const Row& r) { return D * r.Arg4(); }},
    };
    for (const auto& row : rows) {
        // Criticals and chance rolls come from the shared generator: each row plays the same draws.
        RandomUtil::SetSeed(20261226);
        // A new battle per row, so effects, lost health and leftover zones of one skill can't
        // reach the next.
        Cast c;
        EnemyEntity& target = c.Still({0, 2.5f});
        c.Fire(row.id, target);
        // Guards the dereference below. A failed ASSERT leaves the whole test, so the rows after a
        // missing id are not played.
        ASSERT_NE(c.record->Data(), nullptr) << row.id;
        const Row& data = *c.record->Data();
        // Long enough for the attacks to finish, which the checks for empty zone and beam lists at
        // the end of the row rely on.
        c.Run(8.0f);
        // Without this the damage loop would pass on an attack that never hit.
        ASSERT_FALSE(c.hits.empty()) << row.id;
        const float crit = c.battle.Hero().Modifier().GetStat(EStatType::CritDamage);
        // A weakening row's later hits land on a weakened target (the effect table's 20 %).
        const auto& fx = data.OnHitEffect();
        const float weak = std::find(fx.begin(), fx.end(), EEffect::Weak) != fx.end() ? 1.2f : 1.0f;
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            const HitContext& h = c.hits[i];
            // The first hit is dealt before the weakening it brings, so the factor starts with the
            // second: a plain hit without a critical goes from 0.5 to 0.6.
            const float scale = (h.IsCritical ? crit : 1.0f) * (i > 0 ? weak : 1.0f);
            const float expected = row.damage(data) * scale;
            // A hit that misses the main damage has to match the second one exactly; a value that
            // is neither fails against the second.
            if (row.also && std::fabs(h.Damage - expected) > 1e-4f)
                EXPECT_NEAR(h.Damage, row.also(data) * scale, 1e-4f) << row.id;
            else
                EXPECT_NEAR(h.Damage, expected, 1e-4f) << row.id;
            EXPECT_EQ(h.IsDot, row.dot) << row.id;
        }
        // A null function leaves the count open, and the row then rests on the check that
        // something landed.
        if (row.hits) {
            EXPECT_EQ(static_cast<int>(c.hits.size()), row.hits(data)) << row.id;
        }
        // The loop above accepts either damage for a hit, so it would also pass if the second one
        // never came.
        if (row.also) { // some hit carries the second damage
            EXPECT_TRUE(std::any_of(c.hits.begin(), c.hits.end(), [&](const HitContext& h) {
                return std::fabs(h.Damage - row.also(data) * (h.IsCritical ? crit : 1.0f)) < 1e-3f;
            })) << row.id;
        }
        for (EEffect effect : data.OnHitEffect())
            if (effect != EEffect::Splash) {
                // Run does not step the entities themselves, so an effect put on early in the 8
                // seconds can still be found here. Splash is not looked for on the target.
                EXPECT_TRUE(Has(target, effect)) << row.id;
            }
        EXPECT_TRUE(c.battle.Ctx->Zones().Zones().empty()) << row.id;
        EXPECT_TRUE(c.battle.Ctx->Zones().Beams().empty()) << row.id;
    }
}

TEST(BeamSkills, PierceFanCentresOnTheTargetAndRefractAddsItsShotOnlyWithASubProjectile) {
    {
        Cast c;
        EnemyEntity& target = c.Still({1, 3});
        // The beams are read without a Run, so they still have the angles they were cast with.
        c.Fire(313, target); // three beams, 15 degrees apart, d / 1 x 0.25 per hit
        const auto& beams = c.battle.Ctx->Zones().Beams();
        ASSERT_EQ(beams.size(), 3u);
        const Engine::Vec2 m = c.battle.Hero().Muzzle();
        // The aim is measured from the muzzle, not from the hero's position. The middle beam
        // points along it and the outer two lie 15 degrees to either side.
        const float a = std::atan2(3.0f - m.y, 1.0f - m.x) * 180.0f / 3.14159265f;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(beams[i]->AngleDeg, a + 15.0f * static_cast<float>(i - 1), 1e-3f);
            EXPECT_FLOAT_EQ(beams[i]->Damage, D * 0.25f);
            EXPECT_FLOAT_EQ(beams[i]->Thickness, 0.3f);
            EXPECT_FALSE(beams[i]->HitOnce);
        }
    }
    // Both ids cast a single drain; they differ in whether a projectile is already in flight right
    // after the cast.
    for (int id : {339, 341}) {
        Cast c;
        EnemyEntity& target = c.Still({0, 3});
        c.Fire(id, target);
        const auto& beams = c.battle.Ctx->Zones().Beams();
        ASSERT_EQ(beams.size(), 1u);
        EXPECT_TRUE(beams[0]->Skill) << id; // a drain, locked on the target
        EXPECT_EQ(c.battle.Ctx->Resolve(beams[0]->LockTarget), &target);
        EXPECT_EQ(c.battle.Ctx->Projectiles().Active().size(), id == 341 ? 1u : 0u) << id;
    }
}

TEST(ZoneSkills, DurianLandsEveryFifthOfASecondWhereTheTargetStood) {
    Cast c;
    EnemyEntity& target = c.Still({0, 3});
    c.Fire(203, target);
    c.Run(3.0f);
    // Landings at 1.0, 1.2 and 1.4, then the ticks one second later each.
    ASSERT_EQ(c.hits.size(), 6u);
    // The slack is one step, as these times need not fall on the 1/32 grid: the first step at or
    // past 1.2 is the 39th, at 1.21875.
    const float expected[] = {1.0f, 1.2f, 1.4f, 2.0f, 2.2f, 2.4f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(c.hitTimes[i], expected[i], 1.0f / 32.0f);
}

TEST(ZoneSkills, OwnerZonesOrbitEvenlyAndSpinningBeamsStartOpposite) {
    {
        Cast c;
        EnemyEntity& target = c.Still({0, 4});
        c.Fire(213, target); // three tops over 5 s: 144 degrees per second
        // Steps of zero length activate the zones and place them without adding any turn, so the
        // starting angles can be checked as they are.
        c.battle.Ctx->Zones().TickZones(0.0f);
        c.battle.Ctx->Zones().TickZones(0.0f); // activated; placed on the orbit without turning
        const auto& zones = c.battle.Ctx->Zones().Zones();
        ASSERT_EQ(zones.size(), 3u);
        const Engine::Vec2 hero = c.battle.Hero().Position();
        for (int i = 0; i < 3; ++i) {
            // Three zones share the circle at 0, 120 and 240 degrees. The second therefore sits at
            // about (-0.875, 1.516) from the hero.
            const float a = 120.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
            EXPECT_NEAR(zones[i]->Center.x, hero.x + 1.75f * std::cos(a), 1e-4f);
            EXPECT_NEAR(zones[i]->Center.y, hero.y + 1.75f * std::sin(a), 1e-4f);
        }
    }
    Cast c;
    EnemyEntity& target = c.Still({0, 4});
    c.Fire(204, target); // two beams over 3 s
    const auto& beams = c.battle.Ctx->Zones().Beams();
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_NEAR(beams[1]->AngleDeg - beams[0]->AngleDeg, 180.0f, 1e-3f);
    // 120 degrees per second for 3 s is one full turn. With HitOnce, a beam then strikes an enemy
    // once at most.
    EXPECT_FLOAT_EQ(beams[0]->SpinDegPerSec, 120.0f);
    EXPECT_TRUE(beams[0]->HitOnce);
    const Engine::Vec2 m = c.battle.Hero().Muzzle();
    // Bounds how far from the muzzle the beam may start, whatever the direction.
    const float gap = (beams[0]->Origin - m).Length();
    EXPECT_LE(gap, 2.0f + 1e-4f);
}

TEST(ZoneFaults, ASeriesEndsWithItsWorldAndAnOwnerThatLeftLeavesItsLastPosition) {
    {
        Cast c;
        EnemyEntity& target = c.Still({0, 3});
        c.Fire(203, target);
        // Throws come at 0 and 0.2 s, with the third due at 0.4. The first landing is at 1.0, so
        // both zones are still waiting when the world ends.
        c.Run(0.25f); // two durians thrown, one still to come
        EXPECT_EQ(c.battle.Ctx->Series().Count(), 1u);
        EXPECT_EQ(c.battle.Ctx->Zones().Zones().size(), 2u);
        // The world ends: its series and zones go with it, before any entity does.
        c.battle.Ctx->Unbind();
        EXPECT_EQ(c.battle.Ctx->Series().Count(), 0u);
        EXPECT_TRUE(c.battle.Ctx->Zones().Zones().empty());
    }
    Cast c;
    EnemyEntity& owner = c.Still({1, 3});
    // An attack without a row: no critical roll, which an enemy has no stat for.
    c.record = RuntimeEntitySkillData::Create(999, {[] { return D; }, nullptr, [] { return 20.0f; }});
    c.record->Behaviour = SkillFactory::Create(*c.record);
    ZoneMotion orbit;
    orbit.FollowOwner = true;
    orbit.OrbitRadius = 1.0f;
    // Lands at once and lasts 10 s, far longer than the steps below, so the zone outlives its
    // owner.
    c.battle.Ctx->Zones().SpawnZone(*c.record->Behaviour, owner, owner.Position(), 0.0f, 10.0f, 1.0f, 0.5f,
                                    orbit);
    // Lets the zone follow its living owner first, so that it has a last position to keep.
    c.Run(0.25f);
    const Engine::Vec2 last = owner.Position();
    owner.Apply(HitContext{.Damage = 1e6f});
    c.battle.Step(0.0625f);               // the dead enemy leaves the field; its object returns to the pool
    EnemyEntity& next = c.Still({-3, 5}); // and serves the next enemy
    // The check below proves something only if the pool handed back the same object; with another
    // one, a zone still following the old pointer would go unnoticed.
    ASSERT_EQ(&next, &owner);
    c.Run(0.25f);
    const Engine::Vec2 center = c.battle.Ctx->Zones().Zones()[0]->Center;
    // The new enemy stands about 4.47 from the old position, so a zone circling it at radius 1
    // would be at least 3.47 away from there.
    EXPECT_NEAR((center - last).Length(), 1.0f, 1e-4f);
}
