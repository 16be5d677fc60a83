#include "tween/TweenManager.hpp"
#include "tween/Sequence.hpp"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using Engine::Sequence;
using Engine::Tween;
using Engine::TweenManager;

namespace {

// Each test runs its own manager as the current one.
class TweenManagerTest : public ::testing::Test {
protected:
    TweenManagerTest() { TweenManager::SetCurrent(&manager); }
    ~TweenManagerTest() override { TweenManager::SetCurrent(nullptr); }
    TweenManager manager;
};

} // namespace

// The walk does not copy the list, so what tweens do to it while they step is the risk: a tween
// made mid-walk starts next frame, one killed mid-walk is gone after it, and a sequence made mid-walk
// owns its children without the manager stepping them as well.
TEST_F(TweenManagerTest, TweensMadeOrKilledWhileSteppingTakeEffectNextFrame) {
    float late = -1.0f, child = -1.0f, victim = -1.0f;
    std::shared_ptr<Tween> lateTween;
    std::shared_ptr<Sequence> sequence;
    std::shared_ptr<Tween> victimTween;
    auto spawner = Tween::DelayedCall(0.0f, [&] {
        lateTween = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { late = v; });
        lateTween->SetEase(Engine::Ease::Linear);
        sequence = Sequence::Create();
        auto inner = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { child = v; });
        inner->SetEase(Engine::Ease::Linear);
        sequence->Append(inner);
        victimTween->Kill();
    });
    victimTween = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { victim = v; }); // after the spawner
    (void)spawner;
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(late, -1.0f);         // made this frame: not stepped yet
    EXPECT_FLOAT_EQ(victim, -1.0f);       // killed before its turn
    EXPECT_EQ(manager.ActiveCount(), 2u); // the late tween and the sequence; the victim and spawner left
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(late, 0.25f);
    EXPECT_FLOAT_EQ(child, 0.25f); // once, by its sequence
}

TEST_F(TweenManagerTest, KillAllFromATweenAndAThrowingSetterLeaveAWorkingManager) {
    int after = 0;
    auto killer = Tween::DelayedCall(0.0f, [&] { TweenManager::Current().KillAll(); });
    auto other = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++after; });
    (void)killer;
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(other->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0u);

    auto thrower = Tween::Value(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("setter"); });
    EXPECT_THROW(manager.Update(0.25f, 0.25f), std::runtime_error);
    thrower->Kill();
    auto next = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++after; });
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(manager.ActiveCount(), 1u);
}
