#include "InGame/Battle/HitCooldowns.hpp"
#include "support/AllocationCounter.hpp"
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace Brimhold;

namespace {

// Against a plain map of "next time" per id: dropping run-out entries to make room never changes an
// answer, whatever the order of ids and the cooldowns.
TEST(HitCooldowns, AnswersAsAMapOfNextTimesWouldThroughDropsAndGrowth) {
    std::mt19937 rng(5);
    HitCooldowns list;
    list.Reserve(4);
    std::map<int, float> reference;
    float now = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        now += static_cast<float>(rng() % 3) * 0.125f;
        const int id = static_cast<int>(rng() % 24);
        const float cooldown = static_cast<float>(rng() % 8) * 0.25f;
        const auto it = reference.find(id);
        const bool expected = it == reference.end() || !(now < it->second);
        if (expected) reference[id] = now + cooldown;
        ASSERT_EQ(list.TryStrike(id, now, cooldown), expected) << i;
    }
    EXPECT_LE(list.Size(), reference.size());
}

TEST(HitCooldowns, NewIdsReuseTheRoomOfRunOutOnesWithoutAllocating) {
    HitCooldowns list;
    list.Reserve(8);
    TestSupport::AllocationCounter counter;
    // Waves of eight new ids, each wave after the last one's cooldown ran out.
    for (int wave = 0; wave < 50; ++wave)
        for (int k = 0; k < 8; ++k) EXPECT_TRUE(list.TryStrike(wave * 8 + k, static_cast<float>(wave), 0.5f));
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(list.Size(), 8u);
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
}

} // namespace
