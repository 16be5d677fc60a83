/*
 * Checks how a looping sequence counts its callbacks, ends and plays again after a restart. The
 * first three tests step a one-second timeline by hand, while the restart test lets a TweenManager
 * drive it, because leaving and rejoining the manager is part of what is checked. Loop ends and
 * the final completion are counted apart, so a missing or doubled callback shows.
 */
#include "tween/Sequence.hpp"
#include "tween/TweenManager.hpp"
#include <gtest/gtest.h>

using Engine::Sequence;
using Engine::Tween;

namespace {

// The callbacks capture this, so a Timeline has to stay where it was built: a copy would share the
// sequence, which would still write to the first object.
struct Timeline {
    float value = -1.0f;
    int ends = 0;
    int completes = 0;
    std::shared_ptr<Sequence> sequence = Sequence::Create();

    Timeline() {
        sequence->Append(Tween::Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; }));
        sequence->AppendCallback([this] { ++ends; });
        sequence->OnComplete([this] { ++completes; });
    }
    // Quarter-second steps, exact in binary.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) sequence->Step(0.25f, 0.25f);
    }
};

} // namespace

TEST(Sequence, LoopsReplayTheTimelineWithItsCallbacks) {
    struct Case {
        int loops;
        float run;
        int ends;
        bool active;
    };
    // The third case keeps stepping for two seconds after its last loop, which must add no fourth
    // end. With -1 loops the sequence is still active after ten.
    for (const Case& c : {Case{1, 2.0f, 1, false}, Case{3, 2.5f, 2, true}, Case{3, 5.0f, 3, false},
                          Case{-1, 10.0f, 10, true}}) {
        SCOPED_TRACE(c.loops);
        Timeline timeline;
        timeline.sequence->SetLoops(c.loops);
        timeline.Run(c.run);
        EXPECT_EQ(timeline.ends, c.ends);
        EXPECT_EQ(timeline.sequence->IsActive(), c.active);
        EXPECT_EQ(timeline.completes, c.active ? 0 : 1);
    }
}

TEST(Sequence, ASecondLoopStartsItsTweensOver) {
    Timeline timeline;
    timeline.sequence->SetLoops(2);
    // Six steps: four finish the first loop and two reach 0.5 of the second, so the value is 0.75.
    // A tween that did not start over would stay at 1.
    timeline.Run(1.5f);
    EXPECT_FLOAT_EQ(timeline.value, 0.5f * (2.0f - 0.5f)); // out-quad at half the second loop
}

TEST(Sequence, CompletePlaysWhatIsLeftCallbacksIncluded) {
    Timeline timeline;
    timeline.sequence->SetLoops(2);
    timeline.Run(0.5f);
    // No loop has ended by 0.5 s, so both end callbacks are still owed when this is called.
    timeline.sequence->Complete();
    EXPECT_FLOAT_EQ(timeline.value, 1.0f);
    EXPECT_EQ(timeline.ends, 2);
    EXPECT_EQ(timeline.completes, 1);
    EXPECT_FALSE(timeline.sequence->IsActive());
}

TEST(Sequence, RestartPlaysTheSameTimelineAgainFromItsStart) {
    // Over, killed half-way, or still running: each restart replays the timeline, callbacks included.
    struct Case {
        const char* name;
        float before;
        bool kill;
    };
    for (const Case& c :
         {Case{"over", 2.0f, false}, Case{"killed", 0.5f, true}, Case{"running", 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        Engine::TweenManager manager;
        Engine::TweenManager::SetCurrent(&manager);
        Timeline timeline;
        for (float t = 0.0f; t < c.before; t += 0.25f) manager.Update(0.25f, 0.25f);
        if (c.kill) timeline.sequence->Kill();
        manager.Update(0.25f, 0.25f); // a finished or killed tween leaves the manager
        const int endsBefore = timeline.ends;
        timeline.sequence->Restart();
        EXPECT_TRUE(timeline.sequence->IsActive());
        // One entry in every case: a tween that had left is added again, and one still running is
        // not added twice.
        EXPECT_EQ(manager.ActiveCount(), 1u);
        manager.Update(0.5f, 0.5f);
        EXPECT_FLOAT_EQ(timeline.value, 0.75f); // out-quad at half-way, from the start again
        manager.Update(0.5f, 0.5f);
        manager.Update(0.25f, 0.25f);
        EXPECT_EQ(timeline.ends, endsBefore + 1);
        EXPECT_FALSE(timeline.sequence->IsActive());
        EXPECT_EQ(manager.ActiveCount(), 0u);
        Engine::TweenManager::SetCurrent(nullptr);
    }
}
