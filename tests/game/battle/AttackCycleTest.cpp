/*
 * Covers the timing of attacks, the choice of targets, handles to pooled enemies and the mapping
 * from skill id to behaviour. For timing, Cycle puts a LoggingSkill on a record and Run feeds the
 * attacker fixed steps; the hero's attack event logs the start of a wind-up and Fire logs the
 * shot, both stamped with the same clock. The record must be placed in the hero's skill list
 * before Run, or nothing is logged. The other tests call targeting, the battle context and the
 * factory directly.
 */
#include "Common/Utils/TargetingUtil.hpp"
#include "Core/Table/Data/TargetingPresetData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/TargetingPresetTable.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/EnemySkill/Skill_ThrowProjectileBase.hpp"
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowWeapon.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "InGame/Battle/Skills/UnitSkill/Skill_ChainBolt.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "game/battle/BattleFixture.hpp"
#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;

namespace {

// A behaviour that always has the hero's target in reach and logs when it fires.
class LoggingSkill : public SkillBase {
public:
    // Holds references to the log and clock of its Cycle, so a shot is stamped with the time at
    // which it happens.
    LoggingSkill(RuntimeEntitySkillData& data, std::vector<float>& fired, const float& clock)
        : SkillBase(data), _fired(fired), _clock(clock) {}
    // Takes the first enemy at whatever distance. Range is not checked here, so the test with a
    // distant enemy shows that the caller holds the shot back.
    bool HasTarget(BattleController& ctx, IBattleAttacker&) override {
        _data.Target = ctx.HandleOf(ctx.Enemies().empty() ? nullptr : ctx.Enemies().front());
        return _data.Target.IsSet();
    }
    void Fire(BattleController&, IBattleAttacker&) override { _fired.push_back(_clock); }
    void ApplyEffect(BattleController&, Engine::Vec2, float, IBattleAttacker&) override {}

private:
    std::vector<float>& _fired;
    const float& _clock;
};

// The hero's basic attack record with a fixed interval and range, served by LoggingSkill.
struct Cycle {
    Battle battle;
    std::vector<float> fired, windups;
    float clock = 0.0f;
    std::shared_ptr<RuntimeEntitySkillData> record;

    // The second and third functions given to the record supply its interval and its range of 5.
    // The flag only selects the id, and that is what separates the basic attack, with its wind-up,
    // from other skills.
    Cycle(float interval, float windup, bool basic) {
        const int id = basic ? 100 : 205;
        record = RuntimeEntitySkillData::Create(
            id, {[] { return 1.0f; }, [interval] { return interval; }, [] { return 5.0f; }});
        // The record has to exist first, because the behaviour is built on a reference to it.
        record->Behaviour = std::make_shared<LoggingSkill>(*record, fired, clock);
        battle.Hero().BaseWindupTimeProvider = [windup] { return windup; };
        // The handler captures this, so a Cycle must stay where it was constructed; a copy would
        // leave the hero logging into the old one.
        battle.Hero().OnAttack.Subscribe([this](const RuntimeEntitySkillData&) { windups.push_back(clock); });
    }
    void Run(float seconds) {
        IBattleAttacker& hero = battle.Hero();
        // Eight steps a second, with the half added so that the cast rounds: 2.125 seconds give 17
        // steps.
        const int steps = static_cast<int>(seconds * 8.0f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            // The clock moves before the tick, so whatever happens in the first step is stamped
            // 0.125. Eighths are exact in binary, which lets the tests compare times with plain
            // equality.
            clock += 0.125f;
            battle.Ctx->TickAttacker(hero, 0.125f);
        }
    }
};

} // namespace

TEST(AttackCycle, BasicAttacksWindUpThenFire) {
    // In the second case the wind-up starts on the first tick and lasts 1 second, to 1.125. The
    // next starts one tick later, at 1.25. The third starts at 2.375 and would fire at 3.375,
    // after the run ends, so it has no matching shot.
    const struct {
        float interval, windup;
        std::vector<float> windups, fired;
    } cases[] = {
        // Wind-up starts when the timer reaches interval - windup, the shot windup later.
        {1.0f, 0.25f, {0.75f, 1.75f, 2.75f}, {1.0f, 2.0f, 3.0f}},
        // A wind-up longer than the interval starts at once and lasts the interval.
        {1.0f, 1.5f, {0.125f, 1.25f, 2.375f}, {1.125f, 2.25f}},
    };
    for (const auto& c : cases) {
        Cycle cycle(c.interval, c.windup, true);
        cycle.battle.Spawn(Normal, {0, 2});
        IBattleAttacker& hero = cycle.battle.Hero();
        // Replaces the hero's whole skill list, so no other skill can add to the logs.
        const_cast<IBattleAttacker::SkillList&>(hero.Skills()).assign(1, cycle.record);
        cycle.Run(3.0f);
        EXPECT_EQ(cycle.windups, c.windups) << c.windup;
        EXPECT_EQ(cycle.fired, c.fired) << c.windup;
    }
}

TEST(AttackCycle, OtherSkillsFireOnTheirIntervalAndTargetsOutOfRangeHoldThem) {
    Cycle cycle(2.0f, 0.0f, false);
    IBattleAttacker& hero = cycle.battle.Hero();
    const_cast<IBattleAttacker::SkillList&>(hero.Skills()).assign(1, cycle.record);
    EnemyEntity& far = cycle.battle.Spawn(Normal, {0, 9}); // beyond the range of 5
    cycle.Run(3.0f);
    EXPECT_TRUE(cycle.fired.empty());
    far.Apply({100.0f});
    // This step does not advance the cycle's clock, which stays at 3.0. The first tick after it is
    // therefore stamped 3.125.
    cycle.battle.Step(0.125f); // removed
    cycle.battle.Spawn(Normal, {0, 2});
    cycle.Run(2.125f); // the timer ran on meanwhile: it fires at once, then every 2 s
    EXPECT_EQ(cycle.fired, (std::vector<float>{3.125f, 5.125f}));
}

// The interval function is null. The error must name the skill, so the inner handler compares the
// text and then rethrows, which lets the outer check see the type as well.
TEST(AttackCycle, AMissingSkillStatStopsTheStep) {
    Battle battle;
    auto record = RuntimeEntitySkillData::Create(100, {[] { return 1.0f; }, nullptr, [] { return 5.0f; }});
    const_cast<IBattleAttacker::SkillList&>(static_cast<IBattleAttacker&>(battle.Hero()).Skills())
        .assign(1, record);
    EXPECT_THROW(
        {
            try {
                battle.Ctx->TickAttacker(battle.Hero(), 0.125f);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             "[BattleController] 스킬의 스탯 정보가 올바르지 않습니다. SkillId: 100");
                throw;
            }
        },
        std::runtime_error);
}

TEST(Targeting, ScoresPickTheBestAndTheEarlierOfEqualOnes) {
    Battle battle;
    EnemyEntity& a = battle.Spawn(Normal, {0, 2});
    EnemyEntity& b = battle.Spawn(Normal, {0, 2}); // same place and health: a tie
    EnemyEntity& boss = battle.Spawn(Boss, {0, 4});
    const auto* presets = World::Get<TableSystem>().GetTable<TargetingPresetTable>();
    const TargetingPresetData& nearest = *presets->GetData(1);
    auto record =
        RuntimeEntitySkillData::Create(100, {[] { return 5.0f; }, [] { return 1.0f; }, [] { return 6.0f; }});
    // The order of this list settles ties: a comes first and wins while scores are equal. Passing
    // b as the current target is enough to tip the balance the other way.
    std::vector<IBattleTarget*> both{&a, &b};
    EXPECT_EQ(TargetingUtil::SelectBestTarget(battle.Hero(), both, *record, nearest, nullptr), &a);
    EXPECT_EQ(TargetingUtil::SelectBestTarget(battle.Hero(), both, *record, nearest, &b), &b); // sticky
    a.AddPendingDamage(22.0f); // already covered: overkill pushes it down
    EXPECT_EQ(TargetingUtil::SelectBestTarget(battle.Hero(), both, *record, nearest, nullptr), &b);
    // One candidate: cluster term 1; age term 1 once it has an age.
    EXPECT_FLOAT_EQ(TargetingUtil::GetClusterBonus(boss.Position(), boss.Position(), 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(TargetingUtil::GetAgeBonus(boss, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(TargetingUtil::GetTierBonus(boss), 1.0f);
    EXPECT_FLOAT_EQ(TargetingUtil::GetTierBonus(battle.Hero()), 0.5f);
    // Through the world: only enemies whose circles overlap the range are candidates.
    EXPECT_EQ(battle.Ctx->ResolveTarget(Enums::ETargetingType::Nearest, battle.Hero(), *record), &b);
}

TEST(Targeting, AStaleHandleToAPooledEnemyResolvesToNothing) {
    Battle battle;
    EnemyEntity& first = battle.Spawn(Normal, {0, 2});
    // Unlike a raw pointer, the handle must be able to tell the dead enemy from a later one living
    // at the same address.
    const EntityHandle old = battle.Ctx->HandleOf(&first);
    first.Apply({100.0f});
    battle.Step(0.125f); // removed and pooled
    EnemyEntity& reused = battle.Spawn(Normal, {0, 3});
    // Fatal, because the stale handle proves nothing unless the pool really hands out the same
    // object again.
    ASSERT_EQ(&reused, &first); // the same object serves the new enemy
    EXPECT_EQ(battle.Ctx->Resolve(old), nullptr);
    EXPECT_EQ(battle.Ctx->Resolve(battle.Ctx->HandleOf(&reused)), &reused);
    // A record keeps no handle of this world once it is unbound: the next world starts clean.
    battle.Hero().Skills()[HeroEntity::BasicAttackIndex]->Target = battle.Ctx->HandleOf(&reused);
    // The target is set just before, so the check below shows that Unbind itself clears it.
    battle.Ctx->Unbind();
    EXPECT_FALSE(battle.Hero().Skills()[HeroEntity::BasicAttackIndex]->Target.IsSet());
}

TEST(SkillFactory, ChoosesTheBehaviourByIdAndFallsBackToTheDefault) {
    // Declared before the world so that the folder outlives it.
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    const struct {
        int id;
        const std::type_info& type;
    } cases[] = {{100, typeid(Skill_ThrowWeapon)},         {215, typeid(Skill_ThrowProjectileBase)},
                 {345, typeid(Skill_ThrowProjectileBase)}, {321, typeid(Skill_ChainBolt)},
                 {326, typeid(Skill_ChainBolt)},           {401, typeid(Skill_ThrowProjectileBase)}};
    for (const auto& c : cases) {
        // The stat functions stay empty because the choice depends on the id and nothing here
        // ticks the skill.
        auto record = RuntimeEntitySkillData::Create(c.id, {});
        auto first = SkillFactory::Create(*record);
        auto second = SkillFactory::Create(*record);
        // Compares the exact dynamic type, so a class derived from the expected one would fail.
        EXPECT_EQ(typeid(*first), c.type) << c.id;
        EXPECT_NE(first, second);
        // Each call makes a new behaviour, but both refer to the one record and not to a copy of
        // it.
        EXPECT_EQ(&second->Record(), record.get());
    }
}
