#include "Common/Utils/RandomUtil.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "InGame/Battle/BattleRig.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "anim/RigData.hpp"
#include "anim/Skeleton.hpp"
#include "game/battle/BattleFixture.hpp"
#include "support/AllocationCounter.hpp"
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EEffect;
using Enums::EStatType;

namespace {

constexpr float Dt = 1.0f / 64.0f;

const EffectBase* Find(const EnemyEntity& e, EEffect type) {
    for (const auto& effect : e.Effects())
        if (effect->Type() == type) return effect.get();
    return nullptr;
}

// Enemies that cannot die and deal no damage, on a ring around the hero; every second step a blast
// carrying status effects and a push hits them all, and it pauses for long spells so the effects
// run out and start again.
struct RingFight {
    const std::vector<EEffect> Effects{EEffect::Slow, EEffect::Weak, EEffect::Poison, EEffect::Stun};
    Battle B;
    int StepIndex = 0;

    RingFight() {
        B.Loop.Factors = StatModifier{[](EStatType s) {
            if (s == EStatType::Health) return 1e9f;
            if (s == EStatType::AttackDamage || s == EStatType::KnockbackRegistance) return 0.0f;
            return 1.0f;
        }};
        RandomUtil::SetSeed(7);
        for (int i = 0; i < 24; ++i) {
            const float a = 6.2831855f * static_cast<float>(i) / 24.0f;
            const float r = 1.5f + static_cast<float>(i % 4);
            B.Spawn(Normal, {std::cos(a) * r, std::sin(a) * r});
        }
    }
    void Step() {
        // 2 s of blasts, then 6 s without: longer than every effect lasts.
        const bool blasting = StepIndex % 512 < 128;
        if (blasting && StepIndex % 2 == 0)
            B.Ctx->ApplyRadialDamage(B.Hero(), {0, 0}, 8.0f, 1.0f, 0.25f, true, &Effects, false);
        B.Step(Dt);
        ++StepIndex;
    }
};

TEST(WarmStepAllocation, AWarmFightWithEffectsAndPushesAllocatesNothing) {
    RingFight fight;
    // Eight blast cycles: the pools, spares, maps and queues reach the sizes this fight needs.
    for (int i = 0; i < 4096; ++i) fight.Step();
    ASSERT_FALSE(fight.B.Ctx->Enemies().empty());
    int withEffects = 0;
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 1024; ++i) {
        fight.Step();
        if (i == 64)
            for (const EnemyEntity* e : fight.B.Ctx->Enemies()) withEffects += e->Effects().empty() ? 0 : 1;
    }
    EXPECT_EQ(counter.Count(), 0u);
    // The measured spell really applied effects (and they ended again before it was over).
    EXPECT_GT(withEffects, 0);
}

// The hero's slotted kinds of attack recast once a second (a unit's split shot and drones, thrown
// series, a spinning top, durian drops, a sauce and a pierce laser, a refract drain) over a near
// crowd, while a second group walks in from far away and meets them all only after the warm-up:
// its first pushes, effects, zone cooldowns and queries of a bigger crowd come in the measured part.
struct SkillFight {
    static constexpr std::array<int, 9> Ids{333, 327, 206, 202, 213, 203, 204, 312, 339};
    static constexpr int Late = 6;
    static constexpr int SplitShot = 602;
    const std::vector<EEffect> Effects{EEffect::Weak, EEffect::Poison};
    Battle B;
    std::vector<std::shared_ptr<RuntimeEntitySkillData>> Records;
    std::vector<EnemyEntity*> Arrivals;
    std::array<int, Ids.size()> Fired{};
    std::array<int, Late> ArrivalHits{};
    std::array<bool, Late> ArrivalPushed{}, ArrivalAffected{};
    int MostSplitShots = 0;
    int StepIndex = 0;

    SkillFight() {
        B.Loop.Factors = StatModifier{[](EStatType s) {
            if (s == EStatType::Health) return 1e9f;
            if (s == EStatType::AttackDamage || s == EStatType::KnockbackRegistance) return 0.0f;
            return 1.0f;
        }};
        RandomUtil::SetSeed(11);
        for (int i = 0; i < 6; ++i) {
            const float a = 6.2831855f * static_cast<float>(i) / 6.0f;
            B.Spawn(Normal, {std::cos(a) * 3.0f, std::sin(a) * 3.0f});
        }
        // Far below, out of every reach until they have walked most of the way in.
        for (int i = 0; i < Late; ++i) {
            Arrivals.push_back(&B.Spawn(Normal, {-1.25f + 0.5f * static_cast<float>(i), -40.0f}));
            Arrivals.back()->OnHit.Subscribe([this, i](const HitContext&) { ++ArrivalHits[i]; });
        }
        for (int id : Ids) {
            Records.push_back(
                RuntimeEntitySkillData::Create(id, {[] { return 1.0f; }, nullptr, [] { return 9.0f; }}));
            Records.back()->Behaviour = SkillFactory::Create(*Records.back());
        }
    }
    void Step() {
        if (StepIndex % 64 == 0) Cast();
        // A blast with effects and a push every half second within reach of the hero.
        if (StepIndex % 32 == 0)
            B.Ctx->ApplyRadialDamage(B.Hero(), {0, 0}, 5.0f, 1.0f, 0.1f, true, &Effects, false);
        B.Step(Dt);
        int split = 0;
        for (const ProjectileEntity* p : B.Ctx->Projectiles().Active())
            split += p->Data && p->Data->Id() == SplitShot ? 1 : 0;
        MostSplitShots = std::max(MostSplitShots, split);
        for (int i = 0; i < Late; ++i) {
            ArrivalPushed[i] = ArrivalPushed[i] || B.Ctx->HasKnockback(*Arrivals[i]);
            ArrivalAffected[i] = ArrivalAffected[i] || !Arrivals[i]->Effects().empty();
        }
        ++StepIndex;
    }
    void Cast() {
        for (std::size_t k = 0; k < Records.size(); ++k) {
            SkillBase& skill = *Records[k]->Behaviour;
            if (!skill.HasTarget(*B.Ctx, B.Hero())) continue;
            skill.Fire(*B.Ctx, B.Hero());
            ++Fired[k];
        }
    }
    float NearestArrival() const {
        float nearest = 1e9f;
        for (const EnemyEntity* e : Arrivals) nearest = std::min(nearest, e->Position().Length());
        return nearest;
    }
};

TEST(WarmStepAllocation, AWarmFightOfEverySkillKindAllocatesNothingAsANewGroupArrives) {
    SkillFight fight;
    // 24 s: every skill has been cast more than twenty times; the far group is still out of reach.
    for (int i = 0; i < 1536; ++i) fight.Step();
    ASSERT_GT(fight.NearestArrival(), 12.0f);
    for (int i = 0; i < SkillFight::Late; ++i) {
        ASSERT_EQ(fight.ArrivalHits[i], 0);
        ASSERT_FALSE(fight.ArrivalPushed[i] || fight.ArrivalAffected[i]);
    }
    fight.Fired.fill(0);
    fight.MostSplitShots = 0;
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 1280; ++i) fight.Step();
    EXPECT_EQ(counter.Count(), 0u);
    // The measured part really cast every kind and split shots flew; the group arrived and was struck,
    // pushed and given effects for the first time.
    for (std::size_t k = 0; k < fight.Fired.size(); ++k) EXPECT_GT(fight.Fired[k], 0) << SkillFight::Ids[k];
    EXPECT_GT(fight.MostSplitShots, 0);
    EXPECT_LT(fight.NearestArrival(), 1.0f);
    for (int i = 0; i < SkillFight::Late; ++i) {
        EXPECT_GT(fight.ArrivalHits[i], 0) << i;
        EXPECT_TRUE(fight.ArrivalPushed[i] && fight.ArrivalAffected[i]) << i;
    }
}

// Two kinds of enemy walk in from a ring and die to the hero's attacks; the field is topped up to
// eight every step, alternating the kinds, so released enemies come back as new spawns.
struct RespawnFight {
    static constexpr std::array<int, 2> Kinds{Normal, Normal + 1};
    Battle B;
    int Spawns = 0;

    RespawnFight() {
        // Frail and harmless: the hero keeps killing and never dies.
        B.Loop.Factors = StatModifier{[](EStatType s) {
            if (s == EStatType::Health) return 0.05f;
            if (s == EStatType::AttackDamage || s == EStatType::KnockbackRegistance) return 0.0f;
            return 1.0f;
        }};
    }
    void Step() {
        while (B.Ctx->Enemies().size() < 8) {
            const float a = 0.7853982f * static_cast<float>(Spawns % 8);
            B.Spawn(Kinds[static_cast<std::size_t>(Spawns % 2)], {std::cos(a) * 6.0f, std::sin(a) * 6.0f});
            ++Spawns;
        }
        B.Step(Dt);
    }
};

TEST(WarmStepAllocation, SpawnsOfKindsAlreadySeenAllocateNothing) {
    RespawnFight fight;
    RandomUtil::SetSeed(5);
    for (int i = 0; i < 1536; ++i) fight.Step();
    const int spawnsBefore = fight.Spawns;
    const std::size_t killsBefore = fight.B.Loop.Killed.size();
    ASSERT_GT(killsBefore, 16u);                     // the pool has seen both kinds die and come back
    fight.B.Loop.Killed.reserve(killsBefore + 4096); // the fake loop's own record of kills
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 1024; ++i) fight.Step();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GE(fight.Spawns - spawnsBefore, 8);
    EXPECT_GE(fight.B.Loop.Killed.size() - killsBefore, 8u);
}

// A respawned enemy starts as a new one would: full health of this spawn's factors, no stat sums
// left by an effect it died with, its attack cycle and rig from the start.
TEST(WarmStepAllocation, ARespawnedEnemyIsAsNew) {
    Battle b;
    EnemyEntity& first = b.Spawn(Normal, {60, 0});
    const float speed = first.MoveSpeed();
    first.ApplyEffect(EEffect::Slow);
    ASSERT_LT(first.MoveSpeed(), speed);
    first.Skills().front()->Timer = 0.5f;
    first.Apply(HitContext{.Damage = 1e6f});
    b.Step(Dt);
    ASSERT_TRUE(b.Ctx->Enemies().empty());
    b.Loop.Factors = StatModifier{[](EStatType s) {
        if (s == EStatType::Health) return 2.0f;
        return s == EStatType::KnockbackRegistance ? 0.0f : 1.0f;
    }};
    EnemyEntity& again = b.Spawn(Normal, {60, 0});
    ASSERT_EQ(&again, &first); // the pooled one came back
    EXPECT_EQ(again.MoveSpeed(), speed);
    EXPECT_TRUE(again.Effects().empty());
    EXPECT_EQ(again.Hp(), 44.0f);
    EXPECT_EQ(again.MaxHp(), 44.0f);
    EXPECT_EQ(again.Skills().front()->Timer, 0.0f);
    EXPECT_FALSE(again.Skills().front()->Target.IsSet());
    if (const BattleRig* rig = b.Ctx->RigOf(&again)) {
        EXPECT_EQ(rig->Pose().Current(0)->Clip, "idle");
        EXPECT_FALSE(rig->Pose().FlipX());
    }
}

// idle, move and an attack clip with its "fire" event, as the battle's rigs have.
std::shared_ptr<const Engine::RigData> BattleRigData() {
    return Engine::RigData::FromJson(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1},
                {"name": "weapon", "parent": "body", "x": 0.5}],
      "clips": [
        {"name": "idle", "duration": 0.5, "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 1}]}}},
        {"name": "move", "duration": 0.5, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}},
        {"name": "attack", "duration": 0.75, "events": [{"name": "fire", "time": 0.25}],
         "bones": {"weapon": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.75, "angle": 90}]}}}
      ]
    })"),
                                     "battle rig");
}

TEST(WarmStepAllocation, ARigsFirstWalksAndAttacksAllocateNothing) {
    BattleRig rig(BattleRigData(), "attack");
    TestSupport::AllocationCounter counter;
    // Walk, attack while walking (the loop queued after it), stop mid-attack, attack again at once.
    rig.PlayMove(true);
    rig.Update(0.125f);
    rig.PlayAttack();
    rig.Update(0.125f);
    rig.PlayMove(false);
    rig.PlayAttack();
    for (int i = 0; i < 16; ++i) rig.Update(0.125f);
    rig.PlayMove(true);
    rig.PlayAttack();
    rig.PlayAttack();
    for (int i = 0; i < 16; ++i) rig.Update(0.125f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(rig.Pose().Current(0)->Clip, "move"); // the queued loop took over after the attack
}

TEST(WarmStepAllocation, AnEffectStartedAgainFromItsSpareIsAsNew) {
    Battle b;
    EnemyEntity& e = b.Spawn(Normal, {60, 0}); // far out of the hero's reach: only poison hurts it
    e.ApplyEffect(EEffect::Poison);
    b.Step(0.25f, 17); // 4.25 s: poison (4 s) has run out
    ASSERT_EQ(Find(e, EEffect::Poison), nullptr);
    b.Step(0.125f); // the half-second tick counter would be part-way if it were kept
    const float hp = e.Hp();
    e.ApplyEffect(EEffect::Poison);
    const EffectBase* again = Find(e, EEffect::Poison);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Remaining(), 4.0f);
    b.Step(0.25f);
    EXPECT_EQ(e.Hp(), hp); // no tick a quarter second in
    b.Step(0.25f);
    EXPECT_LT(e.Hp(), hp); // the first tick at half a second
    // A refresh of a present effect takes the longer time, as a new effect object did.
    b.Step(0.25f, 4);
    e.ApplyEffect(EEffect::Poison);
    EXPECT_EQ(Find(e, EEffect::Poison)->Remaining(), 4.0f);
}

} // namespace
