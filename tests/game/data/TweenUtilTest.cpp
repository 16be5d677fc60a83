/*
 * Checks that Restart replaces the sequence in a caller's shared_ptr with a new active one and
 * stops the old one without its completion callback, and that a sequence stops with its owner
 * node. Each test makes a local manager current before any tween exists and clears it at the end.
 */
#include "Common/Utils/TweenUtil.hpp"
#include "scene/Node.hpp"
#include "tween/TweenManager.hpp"
#include <gtest/gtest.h>

using Brimhold::TweenUtil;

TEST(TweenUtil, RestartKillsTheOldSequenceWithoutCompletingIt) {
    Engine::TweenManager tweens;
    Engine::TweenManager::SetCurrent(&tweens);
    Engine::Node owner("Widget");
    std::shared_ptr<Engine::Sequence> held;

    auto first = TweenUtil::Restart(held, owner);
    EXPECT_EQ(held, first);
    bool completed = false;
    first->AppendInterval(1.0f);
    first->OnComplete([&] { completed = true; });

    auto second = TweenUtil::Restart(held, owner);
    EXPECT_EQ(held, second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(second->IsActive());
    Engine::TweenManager::SetCurrent(nullptr);
}

TEST(TweenUtil, TheNewSequenceDiesWithItsOwner) {
    Engine::TweenManager tweens;
    Engine::TweenManager::SetCurrent(&tweens);
    std::shared_ptr<Engine::Sequence> held;
    int calls = 0;
    {
        Engine::Node owner("Widget");
        TweenUtil::Restart(held, owner)->AppendInterval(0.5f).AppendCallback([&] { ++calls; });
    }
    // The step of 1.0 passes the 0.5 interval, so a sequence still alive would run its callback
    // here.
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(held->IsActive());
    Engine::TweenManager::SetCurrent(nullptr);
}
