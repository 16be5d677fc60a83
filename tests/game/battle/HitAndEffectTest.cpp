/*
 * Covers how a hit turns into lost health and how status effects live and end. Enemies are tested
 * inside a battle, while the hero's mitigation runs on a rig whose stats are a plain map, so each
 * case can set its own chances and armour. Effects are ticked against a target that records hits
 * without losing health, which shows their own timing and damage apart from any entity's rules.
 * The last tests return to a battle to see effects refreshed, expired and removed with it.
 */
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "InGame/Battle/Effects/EffectFactory.hpp"
#include "Models/RuntimeData/RuntimeHeroData.hpp"
#include "game/battle/BattleFixture.hpp"
#include "game/data/ScriptedRandom.hpp"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EEffect;
using Enums::EStatType;

namespace {

// A hero over fixed stats.
struct HeroRig {
    std::map<EStatType, float> Stats{{EStatType::Health, 100.0f}};
    // The lambda reads the map on every call, so a test can change a stat after the hero is built,
    // and a stat not in the map reads as 0. It holds the rig's address, so a rig must not be
    // copied or moved. The members are built in this order because Hero needs Data and Data reads
    // Stats.
    RuntimeHeroData Data{[this](EStatType s) { return Stats.count(s) ? Stats[s] : 0.0f; }, 100};
    HeroEntity Hero{{0, 0}, Data};
};

// A target that only records what reaches it, over a stat modifier of its own.
class TestTarget : public IBattleTarget {
public:
    // Stats other than move speed start at 1, so a factor put on them can be read straight from
    // the result.
    explicit TestTarget(float moveSpeed)
        : _stats([moveSpeed](EStatType s) { return s == EStatType::MoveSpeed ? moveSpeed : 1.0f; }) {}
    int InstanceId() const override { return 1; }
    Engine::Vec2 Position() const override { return {}; }
    Engine::Vec2 HitPoint() const override { return {}; }
    float Hp() const override { return 100.0f; }
    float PendingDamage() const override { return 0.0f; }
    float Age() const override { return 0.0f; }
    bool IsTargetable() const override { return true; }
    bool IsDead() const override { return false; }
    StatModifier& Modifier() const override { return _stats; }
    void Apply(HitContext hit) override { Hits.push_back(hit); }
    void AddPendingDamage(float) override {}
    // The effect is destroyed on return, so nothing an effect might pass on builds up here.
    void AddEffect(std::unique_ptr<EffectBase>) override {}
    std::vector<HitContext> Hits;

private:
    // Mutable because Modifier() is const but hands out a reference that effects write through.
    mutable StatModifier _stats;
};

} // namespace

TEST(HitApplication, EnemyHitsClampAtZeroRaiseInOrderAndIgnoreTheDead) {
    Battle battle;
    EnemyEntity& e = battle.Spawn(Normal, {3, 3}); // 22 hit points
    std::vector<std::string> journal;
    e.OnHit.Subscribe(
        [&](const HitContext& h) { journal.push_back("hit " + std::to_string(int(h.Damage))); });
    e.OnHpChanged.Subscribe([&](float hp) { journal.push_back("hp " + std::to_string(int(hp))); });
    e.OnDied.Subscribe([&] { journal.push_back("died"); });
    e.Apply({10.0f});
    e.AddEffect(EffectFactory::Create(EEffect::Weak));
    e.Apply({5.0f}); // 6 under weakness
    e.Apply({25.0f});
    e.Apply({25.0f}); // dead: nothing
    // Weakness adds a fifth: 5 becomes 6 and 25 becomes 30. Health goes 22, 12, 6, then 0 rather
    // than -24, while the hit event still carries the full 30. The fourth hit leaves no entry.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"hit 10", "hp 12", "hit 6", "hp 6", "hit 30", "hp 0", "died"}));
}

TEST(HitApplication, HeroBlocksThenDodgesThenArmourAndWeaknessMitigate) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    const struct {
        float block, dodge, armour;
        bool weak;
        float hit;
        float lost;
        bool blocked, dodged;
    } cases[] = {
        {0, 0, 100, false, 50, 25, false, false}, // 100 / (100 + 100)
        {0, 0, 100, true, 50, 30, false, false},  // weakness after armour
        {0, 0, 0, false, 50, 50, false, false},
        {1, 1, 100, false, 50, 0, true, false}, // block is rolled first
        {0, 1, 100, false, 50, 0, false, true},
    };
    for (const auto& c : cases) {
        // A new rig per case, so lost health and weakness do not carry over to the next one.
        HeroRig rig;
        rig.Stats[EStatType::BlockChance] = c.block;
        rig.Stats[EStatType::DodgeChance] = c.dodge;
        rig.Stats[EStatType::Armor] = c.armour;
        if (c.weak) rig.Hero.AddEffect(EffectFactory::Create(EEffect::Weak));
        HitContext seen;
        rig.Hero.OnHit.Subscribe([&](const HitContext& h) { seen = h; });
        rig.Hero.Apply({c.hit});
        // The rig starts at 100 health. With armour 100 a hit of 50 costs 50 * 100 / 200 = 25, and
        // weakness makes that 25 * 1.2 = 30.
        EXPECT_NEAR(100.0f - rig.Hero.Hp(), c.lost, 1e-4f) << c.armour << c.weak;
        EXPECT_EQ(seen.IsBlocked, c.blocked);
        EXPECT_EQ(seen.IsDodged, c.dodged);
        // A blocked or dodged hit costs no health but still reports the 50 it came with; otherwise
        // the reported damage is what was lost.
        EXPECT_NEAR(seen.Damage, c.blocked || c.dodged ? c.hit : c.lost, 1e-4f); // the text shows the hit
    }
}

TEST(HitApplication, HeroKeepsItsShareOfHealthAcrossAMaximumChange) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    HeroRig rig;
    // The rig has no armour entry, so the whole 50 lands and leaves half of the maximum.
    rig.Hero.Apply({50.0f});
    rig.Stats[EStatType::Health] = 200.0f;
    rig.Hero.ReconcileHp();
    // The share is kept, not the amount: 50 of 100 becomes 100 of 200.
    EXPECT_FLOAT_EQ(rig.Hero.Hp(), 100.0f);
    EXPECT_EQ(rig.Hero.Skills().size(), 6u);
    EXPECT_EQ(rig.Hero.Skills()[5], rig.Data.Skill()); // the basic attack always last
}

TEST(StatusEffects, DamageOverTimeTicksTillExpiryAndRefreshNeverStacks) {
    const struct {
        EEffect type;
        int hits;
        float damage;
    } cases[] = {{EEffect::Ignite, 6, 0.5f}, {EEffect::Poison, 8, 0.3f}};
    for (const auto& c : cases) {
        TestTarget target(1.0f);
        // The step of 0.125 s is exact in binary, so rounding does not build up and shift a hit
        // past the expiry.
        auto effect = EffectFactory::Create(c.type);
        while (!effect->IsExpired()) effect->Tick(target, 0.125f);
        ASSERT_EQ(target.Hits.size(), static_cast<std::size_t>(c.hits)) << int(c.type);
        for (const auto& hit : target.Hits) {
            EXPECT_FLOAT_EQ(hit.Damage, c.damage);
            EXPECT_TRUE(hit.IsDot);
            EXPECT_FALSE(hit.IsCritical);
        }
    }
    auto poison = EffectFactory::Create(EEffect::Poison);
    TestTarget target(1.0f);
    poison->Tick(target, 3.0f); // 1 s left
    // The refresh puts the time back to the full 4 s; stacking would have given 1 + 4 = 5.
    poison->Refresh(*EffectFactory::Create(EEffect::Poison));
    EXPECT_FLOAT_EQ(poison->Remaining(), 4.0f);
    // Splash has no status effect behind it, so callers of the factory must expect null.
    EXPECT_EQ(EffectFactory::Create(EEffect::Splash), nullptr);
}

TEST(StatusEffects, SlowAndFreezeTermsSumFloorAndRestore) {
    TestTarget target(2.0f);
    auto slow = EffectFactory::Create(EEffect::Slow);
    auto freeze = EffectFactory::Create(EEffect::Freeze);
    slow->OnApply(target);
    // Slow halves the base of 2 and takes a fifth off attack speed.
    EXPECT_FLOAT_EQ(target.Modifier().GetStat(EStatType::MoveSpeed), 1.0f);
    EXPECT_FLOAT_EQ(target.Modifier().GetStat(EStatType::AttackSpeed), 0.8f);
    freeze->OnApply(target);
    EXPECT_FLOAT_EQ(target.Modifier().GetStat(EStatType::MoveSpeed), 0.0f); // -1.5 floors at 0
    freeze->OnExpire(target);
    // Freeze leaves first, and the speed returns to the 1 that slow alone gives. The floor
    // therefore limits only the value read, not the terms kept underneath.
    EXPECT_FLOAT_EQ(target.Modifier().GetStat(EStatType::MoveSpeed), 1.0f);
    slow->OnExpire(target);
    EXPECT_FLOAT_EQ(target.Modifier().GetStat(EStatType::MoveSpeed), 2.0f);
    EXPECT_FLOAT_EQ(target.Modifier().GetStat(EStatType::AttackSpeed), 1.0f);
}

TEST(StatusEffects, EnemyRefreshesOneEffectPerTypeAndStunBlocksUntilItRunsOut) {
    Battle battle;
    EnemyEntity& e = battle.Spawn(Normal, {3, 3});
    int changes = 0;
    e.OnEffectsChanged.Subscribe([&](const auto&) { ++changes; });
    e.AddEffect(EffectFactory::Create(EEffect::Stun));
    // The second stun adds nothing to the list, so listeners are told of the first one alone.
    e.AddEffect(EffectFactory::Create(EEffect::Stun)); // refreshed: no event, still one
    EXPECT_EQ(e.Effects().size(), 1u);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(e.CanAct());
    // Seven ticks make 0.875 s, just short of the stun's 1 s.
    for (int i = 0; i < 7; ++i) e.TickEffects(0.125f);
    EXPECT_FALSE(e.CanAct());
    e.TickEffects(0.125f); // 1 s: gone in this step
    EXPECT_TRUE(e.CanAct());
    // One change for the stun's arrival and one for its end.
    EXPECT_EQ(changes, 2);
}

TEST(StatusEffects, TheHerosEffectsExpireWhenTheBattleWorldIsDisabled) {
    Battle battle;
    StatModifier& stats = battle.Hero().Modifier();
    // Taken before the effect, since the loadout decides the hero's real attack speed.
    const float speed = stats.GetStat(EStatType::AttackSpeed);
    battle.Hero().AddEffect(EffectFactory::Create(EEffect::Slow));
    EXPECT_LT(stats.GetStat(EStatType::AttackSpeed), speed);
    battle.Ctx->Unbind();
    EXPECT_FLOAT_EQ(stats.GetStat(EStatType::AttackSpeed), speed); // the loadout's modifier is clean again
}
