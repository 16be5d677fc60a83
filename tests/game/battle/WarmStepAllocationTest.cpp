#include "Common/Utils/RandomUtil.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "game/battle/BattleFixture.hpp"
#include "support/AllocationCounter.hpp"
#include <cmath>
#include <gtest/gtest.h>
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
