#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "InGame/Battle/ZoneSystem.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "game/battle/BattleFixture.hpp"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EModifierType;
using Enums::EStatType;

namespace {

constexpr float Dt = 0.25f;

// Records when the zone step calls it and where.
class LoggingSkill : public SkillBase {
public:
    LoggingSkill(RuntimeEntitySkillData& data, const float& clock) : SkillBase(data), _clock(clock) {}
    void Fire(BattleController&, IBattleAttacker&) override {}
    void ApplyEffect(BattleController&, Engine::Vec2 center, float, IBattleAttacker&) override {
        Times.push_back(_clock);
        Centers.push_back(center);
    }
    std::vector<float> Times;
    std::vector<Engine::Vec2> Centers;

private:
    const float& _clock;
};

struct Field {
    Battle battle;
    float clock = 0.0f;
    std::shared_ptr<RuntimeEntitySkillData> record =
        RuntimeEntitySkillData::Create(100, {[] { return 4.0f; }, nullptr, [] { return 6.0f; }});
    LoggingSkill logger{*record, clock};

    ZoneSystem& Zones() { return battle.Ctx->Zones(); }
    // The zone and beam steps alone: the hero's own attacks stay out of the counts.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock += Dt;
            Zones().TickZones(Dt);
            Zones().TickBeams(Dt);
        }
    }
    // An enemy that stands where it is put.
    EnemyEntity& Still(Engine::Vec2 at, int id = Normal) {
        EnemyEntity& e = battle.Spawn(id, at);
        e.Modifier().Add(EStatType::MoveSpeed, EModifierType::Multiple, -1.0f);
        return e;
    }
    static float Lost(const EnemyEntity& e) { return e.MaxHp() - e.Hp(); }
};

} // namespace

TEST(ZoneSchedule, LandsAfterItsDelayThenTicksUntilItsDuration) {
    const struct {
        float delay, duration, tick;
        std::vector<float> hits;
    } cases[] = {
        {1.5f, 3.0f, 1.0f, {1.5f, 2.5f, 3.5f, 4.5f}},
        {1.0f, 0.0f, 1.0f, {1.0f}},                // lands, hits once, ends in that step
        {0.5f, 2.0f, 0.0f, {0.5f}},                // no tick: the landing hit only
        {0.0f, 1.0f, 0.5f, {0.25f, 0.75f, 1.25f}}, // delay 0 lands in the first step
    };
    for (const auto& c : cases) {
        Field f;
        f.Zones().SpawnZone(f.logger, f.battle.Hero(), {0, 2}, c.delay, c.duration, c.tick, 1.0f);
        f.Step(30);
        EXPECT_EQ(f.logger.Times, c.hits) << c.delay << " " << c.duration << " " << c.tick;
        EXPECT_TRUE(f.Zones().Zones().empty());
    }
}

TEST(ZoneSchedule, ALongStepCatchesUpEveryDueTickAndAFailedRunEndsZonesWithoutHits) {
    Field f;
    f.Zones().SpawnZone(f.logger, f.battle.Hero(), {0, 2}, 0.0f, 5.0f, 0.5f, 1.0f);
    f.battle.Step(0.25f); // lands, in the world's own step
    f.battle.Step(1.0f);  // two ticks in one step
    EXPECT_EQ(f.logger.Times.size(), 3u);
    f.Zones().SpawnBeam(f.battle.Hero(), {0, 0}, 90, 0, 12, 0.3f, 1, 0, 5, 0.5f, 0, false, nullptr, {},
                        false);
    f.Zones().Clear();
    f.battle.Step(1.0f);
    EXPECT_EQ(f.logger.Times.size(), 3u);
    EXPECT_TRUE(f.Zones().Zones().empty());
    EXPECT_TRUE(f.Zones().Beams().empty());
}

TEST(ZoneMotion, OrbitsTheOwnerAndHomesOnTheEnemiesCentroid) {
    {
        Field f;
        ZoneMotion orbit;
        orbit.FollowOwner = true;
        orbit.OrbitRadius = 1.75f;
        orbit.AngularSpeedDeg = 90.0f; // a quarter turn per second
        orbit.AngleDeg = 0.0f;
        f.Zones().SpawnZone(f.logger, f.battle.Hero(), {0, 0}, 0.0f, 10.0f, 1.0f, 0.5f, orbit);
        f.Step(); // activation step: no motion yet
        f.Step(4);
        const Engine::Vec2 c = f.Zones().Zones()[0]->Center;
        const Engine::Vec2 hero = f.battle.Hero().Position();
        EXPECT_NEAR(c.x - hero.x, 0.0f, 1e-4f);
        EXPECT_NEAR(c.y - hero.y, 1.75f, 1e-4f);
    }
    Field g;
    g.Still({2, 4});
    g.Still({-2, 4}); // centroid (0, 4)
    ZoneMotion homing;
    homing.HomingToCentroid = true;
    homing.MoveSpeed = 2.0f;
    g.Zones().SpawnZone(g.logger, g.battle.Hero(), {0, 0}, 0.0f, 10.0f, 0.0f, 0.5f, homing);
    g.Step();
    g.Step();
    EXPECT_NEAR(g.Zones().Zones()[0]->Center.y, 0.5f, 1e-5f); // 2 units/s for 0.25 s
    g.Step(10);
    EXPECT_NEAR(g.Zones().Zones()[0]->Center.y, 4.0f, 1e-5f); // lands exactly, no overshoot
    EXPECT_NEAR(g.Zones().Zones()[0]->Center.x, 0.0f, 1e-5f);
}

TEST(RadialDamage, OneCriticalRollPerCallAndACooldownPerTarget) {
    Field f;
    std::vector<EnemyEntity*> five;
    for (int i = 0; i < 5; ++i) five.push_back(&f.Still({-1.0f + 0.5f * static_cast<float>(i), 3}));
    std::vector<bool> crits;
    for (EnemyEntity* e : five)
        e->OnHit.Subscribe([&crits](const HitContext& h) { crits.push_back(h.IsCritical); });
    f.battle.Hero().Modifier().Add(EStatType::CritChance, EModifierType::Add, 0.5f);
    for (int call = 0; call < 8; ++call) {
        crits.clear();
        f.Zones().ApplyRadialDamage(f.battle.Hero(), {0, 3}, 2.0f, 0.01f, 0, true, nullptr, false);
        ASSERT_EQ(crits.size(), 5u);
        for (bool c : crits) EXPECT_EQ(c, crits[0]);
    }
    // A cooldown of 0.5: one hit per 0.5 of `now` however often it is called.
    HitCooldowns cooldown;
    const float before = Field::Lost(*five[0]);
    for (int i = 0; i < 8; ++i)
        f.Zones().ApplyRadialDamage(f.battle.Hero(), {-1, 3}, 0.1f, 1.0f, 0, false, nullptr, false, &cooldown,
                                    0.25f * static_cast<float>(i), 0.5f);
    EXPECT_FLOAT_EQ(Field::Lost(*five[0]) - before, 4.0f); // at 0, 0.5, 1.0, 1.5
}

// Strikes each target at most once per interval, as the spinning top does.
class CooldownSkill : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController&, IBattleAttacker&) override {}
    void ApplyEffect(BattleController&, Engine::Vec2, float, IBattleAttacker&) override {}
    void ApplyEffectPeriodic(BattleController& ctx, Engine::Vec2 center, float radius, IBattleAttacker& owner,
                             HitCooldowns& hitCooldown, float now, float interval) override {
        ctx.Zones().ApplyRadialDamage(owner, center, radius, 1.0f, 0, false, nullptr, false, &hitCooldown,
                                      now, interval);
    }
};

TEST(ZoneSchedule, AReusedZoneForgetsTheCooldownsOfItsLastLife) {
    Field f;
    EnemyEntity& e = f.Still({0, 2});
    CooldownSkill top(*f.record);
    ZoneMotion periodic;
    periodic.Periodic = true;
    float lost = Field::Lost(e);
    for (int life = 0; life < 3; ++life) {
        // A cooldown far longer than the zone lives: one hit per life, at its first strike.
        f.Zones().SpawnZone(top, f.battle.Hero(), {0, 2}, 0.0f, 1.0f, 100.0f, 1.0f, periodic);
        f.Step(2); // lands, then strikes
        EXPECT_FLOAT_EQ(Field::Lost(e) - lost, 1.0f) << life;
        f.Step(6);
        EXPECT_TRUE(f.Zones().Zones().empty());
        EXPECT_FLOAT_EQ(Field::Lost(e) - lost, 1.0f) << life;
        lost = Field::Lost(e);
    }
}

TEST(Beams, SweepCirclesFollowTheFloatLoopAndTheThicknessFloor) {
    Field f;
    auto& zones = f.Zones();
    const struct {
        float length, thickness;
        int circles;
    } cases[] = {{12, 0.01f, 240}, {12, 0.3f, 40}, {12, 0.05f, 240}, {1, 0.3f, 4}};
    for (const auto& c : cases) {
        // The expected count comes from the same float loop written out here.
        int loop = 0;
        const float t = std::max(c.thickness, 0.05f);
        for (float left = c.length; left > 0.0f; left -= t) ++loop;
        EXPECT_EQ(loop, c.circles) << c.thickness;
        EXPECT_EQ(zones.ApplyBeamDamage(f.battle.Hero(), {0, 0}, {0, 1}, c.length, c.thickness, 1, 0, 0,
                                        false, nullptr, nullptr),
                  c.circles)
            << c.thickness;
    }
}

TEST(Beams, AHitOnceSpinningBeamStrikesEachEnemyOnceInItsTurn) {
    Field f;
    std::vector<EnemyEntity*> ring;
    for (int i = 0; i < 4; ++i) {
        const float a = 0.7853982f + 1.5707963f * static_cast<float>(i); // on the 45° steps it samples
        ring.push_back(&f.Still({3.0f * std::cos(a), 3.0f + 3.0f * std::sin(a)}, Elite));
    }
    // One full turn over 2 s around (0, 3): every enemy once.
    f.Zones().SpawnBeam(f.battle.Hero(), {0, 3}, 0, 180, 12, 0.3f, 2.0f, 0, 2.0f, 0, 0, false, nullptr, {},
                        true);
    f.Step(12);
    for (EnemyEntity* e : ring) EXPECT_FLOAT_EQ(Field::Lost(*e), 2.0f);
    EXPECT_TRUE(f.Zones().Beams().empty());
}

TEST(Beams, ATickingBeamStrikesWhatItCoversOncePerTick) {
    // A still beam ticking every 0.5 s for 2 s strikes what it covers 4 times.
    Field g;
    EnemyEntity& a = g.Still({0, 2}, Elite);
    EnemyEntity& b = g.Still({0, 4}, Elite);
    EnemyEntity& off = g.Still({3, 3}, Elite);
    g.Zones().SpawnBeam(g.battle.Hero(), {0, 0}, 90, 0, 12, 0.3f, 1.0f, 0, 2.0f, 0.5f, 0, false, nullptr, {},
                        false);
    g.Step(12);
    EXPECT_FLOAT_EQ(Field::Lost(a), 4.0f);
    EXPECT_FLOAT_EQ(Field::Lost(b), 4.0f);
    EXPECT_FLOAT_EQ(Field::Lost(off), 0.0f);
}

TEST(Beams, ReflectsOffTheWallOnlyWithReflectionsLeft) {
    for (int reflections : {0, 1}) {
        Field f;
        EnemyEntity& behind = f.Still({2.0f, 1.0f}, Elite);
        // From (3.5, 1) toward +x: past the wall at 4.5 it comes back only when it may reflect.
        f.Zones().ApplyBeamDamage(f.battle.Hero(), {3.5f, 1.0f}, {1, 0}, 4.0f, 0.1f, 1.0f, 0, reflections,
                                  false, nullptr, nullptr);
        EXPECT_FLOAT_EQ(Field::Lost(behind), reflections == 1 ? 1.0f : 0.0f) << reflections;
    }
}

TEST(Drains, RelockSlidesTheEndAndAGapSnapsIt) {
    Field f;
    auto record = RuntimeEntitySkillData::Create(339, {[] { return 1.0f; }, nullptr, [] { return 20.0f; }});
    EnemyEntity& first = f.Still({0, 3}, Elite);
    f.Zones().SpawnDrain(f.battle.Hero(), *record, 1.0f, 0.3f, 0, 10.0f, 0.5f, false, nullptr, {});
    f.Step(2); // one tick at 0.5
    EXPECT_FLOAT_EQ(Field::Lost(first), 1.0f);
    const ZoneSystem::Beam& drain = *f.Zones().Beams()[0];
    EXPECT_TRUE(drain.HasSmoothEnd);
    const Engine::Vec2 old = drain.SmoothEnd;

    EnemyEntity& second = f.Still({2, 3}, Elite);
    first.Apply(HitContext{.Damage = 1e6f});
    f.Step();
    const float k = 1.0f - std::exp(-18.0f * Dt);
    EXPECT_NEAR(drain.SmoothEnd.x, old.x + (second.HitPoint().x - old.x) * k, 1e-4f);

    // Nothing to lock: hidden, no damage; the next target gets the end at once.
    second.Apply(HitContext{.Damage = 1e6f});
    f.Step(4);
    EXPECT_FALSE(drain.HasSmoothEnd);
    EnemyEntity& third = f.Still({-2, 4}, Elite);
    f.Step();
    EXPECT_FLOAT_EQ(drain.SmoothEnd.x, third.HitPoint().x);
    EXPECT_FLOAT_EQ(drain.SmoothEnd.y, third.HitPoint().y);
}
