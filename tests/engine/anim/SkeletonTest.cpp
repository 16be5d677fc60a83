/*
 * Plays a small hand-made rig through Skeleton and checks the callbacks it raises and the bone
 * poses that result. A test builds a fresh Skeleton, often hooks a Recorder to it, starts or
 * queues clips on tracks 0 and 1, then steps time with Update. Callbacks arrive inside Update, so
 * the log is read between steps. Event ranges include their start and leave out their end, so an
 * event on a step's border belongs to the next step.
 */
#include "anim/Skeleton.hpp"
#include "TestRig.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::Skeleton;
using Engine::Vec2;

namespace {

// Records callbacks as "track:event" and "track:complete:clip" in the order they arrive.
struct Recorder {
    std::vector<std::string> Log;
    // The lambdas hold this object's address, so a Recorder must not be copied or moved once
    // built, and the skeleton must not be updated after the Recorder is gone.
    explicit Recorder(Skeleton& skeleton) {
        skeleton.OnEvent = [this](int track, const Engine::RigEvent& e) {
            Log.push_back(std::to_string(track) + ":" + e.Name);
        };
        skeleton.OnComplete = [this](int track, const Engine::TrackEntry& e) {
            Log.push_back(std::to_string(track) + ":complete:" + e.Clip);
        };
    }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

} // namespace

TEST(Skeleton, LoopFiresEachEventOncePerPassInOrderWhateverTheStep) {
    const std::vector<std::string> expected = {"0:tick", "0:half", "0:complete:idle",
                                               "0:tick", "0:half", "0:complete:idle"};
    for (float step : {0.0625f, 0.125f, 0.25f, 0.5f, 1.0f}) {
        Skeleton skeleton(EngineTest::TestRig());
        Recorder rec(skeleton);
        skeleton.SetAnimation(0, "idle", true);
        // The steps are powers of two, so t reaches 1.0 exactly: 16 rounds at 0.0625, one at 1.0.
        // That single large step has to walk through two whole idle passes of 0.5. The tick of a
        // third pass stays out, as 1.0 is the open end of the range.
        for (float t = 0; t < 1.0f; t += step) skeleton.Update(step);
        EXPECT_EQ(rec.Log, expected) << "step " << step;
        EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 0.0f);
        EXPECT_FLOAT_EQ(skeleton.Current(0)->TrackTime, 1.0f);
    }
}

TEST(Skeleton, OneShotFiresOnceCompletesOnceAndHoldsItsLastPose) {
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    Engine::TrackEntry* attack = skeleton.SetAnimation(0, "attack", false);
    skeleton.Update(0.25f); // "step" sits at 0.25: not reached yet, the range is half open
    EXPECT_TRUE(rec.Log.empty());
    skeleton.Update(0.5f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:step", "0:fire"}));
    // Mid-clip pose: body turned 67.5 degrees, weapon 0.5 along it.
    EXPECT_NEAR(skeleton.BoneWorldRotation("weapon"), 67.5f, 1e-4f);
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {0.5f * 0.38268343f, 1 + 0.5f * 0.92387953f});
    for (int i = 0; i < 4; ++i) skeleton.Update(0.5f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:step", "0:fire", "0:complete:attack"}));
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {0, 1.5f});
    EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 1.0f);
    // Rewinding a finished one-shot plays it again.
    attack->Time = 0.375f;
    // Runs from 0.375 to the end again. The step event at 0.25 already lies behind, so only fire
    // and the completion are logged a second time.
    skeleton.Update(0.75f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:step", "0:fire", "0:complete:attack", "0:fire",
                                                 "0:complete:attack"}));
}

TEST(Skeleton, TimeScaleSpeedsTheEntryUp) {
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    skeleton.SetAnimation(0, "attack", false)->TimeScale = 2;
    // 0.3125 of update time becomes 0.625 of clip time, which passes both events; unscaled, only
    // the one at 0.25 would fire.
    skeleton.Update(0.3125f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:step", "0:fire"}));
    EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 0.625f);
}

TEST(Skeleton, QueuedClipStartsAtTheEndOrAfterItsDelayWithTheRestOfTheStep) {
    struct Case {
        float delay;
        float idleTimeAfter; // idle's time after 1.25 s: it began at attack time max(delay, 1 + delay)
    };
    // A delay of zero or less counts from the attack's end, a positive one from its start. So idle
    // starts at 1, 0.875 and 0.625, and by 1.25 has run 0.25, 0.375 and 0.625; the last wraps past
    // one 0.5 pass to 0.125.
    for (const Case c : {Case{0, 0.25f}, Case{-0.125f, 0.375f}, Case{0.625f, 0.125f}}) {
        Skeleton skeleton(EngineTest::TestRig());
        Recorder rec(skeleton);
        skeleton.SetAnimation(0, "attack", false);
        skeleton.AddAnimation(0, "idle", true, c.delay);
        skeleton.Update(0.5f);
        EXPECT_EQ(skeleton.Current(0)->Clip, "attack") << c.delay;
        skeleton.Update(0.75f);
        ASSERT_EQ(skeleton.Current(0)->Clip, "idle") << c.delay;
        EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, c.idleTimeAfter) << c.delay;
    }
    // Ending exactly at the clip's end: the attack completes before the idle's first event.
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    skeleton.SetAnimation(0, "attack", false);
    skeleton.AddAnimation(0, "idle", true, 0);
    // The attack uses 1.0 of this step and idle gets the other 0.125, which covers tick at 0 but
    // not half at 0.25.
    skeleton.Update(1.125f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:step", "0:fire", "0:complete:attack", "0:tick"}));
}

TEST(Skeleton, QueuedAfterALoopWaitsForThePassToEnd) {
    Skeleton skeleton(EngineTest::TestRig());
    skeleton.SetAnimation(0, "idle", true);
    skeleton.Update(0.625f); // second pass, 0.125 in
    // Behind a loop, delay 0 means the border of the running pass, here track time 1.0. The steps
    // reach 0.875, still idle, then 1.125, which leaves the attack 0.125 in.
    skeleton.AddAnimation(0, "attack", false, 0);
    skeleton.Update(0.25f);
    EXPECT_EQ(skeleton.Current(0)->Clip, "idle");
    skeleton.Update(0.25f);
    EXPECT_EQ(skeleton.Current(0)->Clip, "attack");
    EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 0.125f);
}

TEST(Skeleton, AddOnAnIdleTrackStartsAfterItsDelay) {
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    skeleton.AddAnimation(0, "attack", false, 0.5f);
    skeleton.Update(0.25f);
    EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 0.0f);
    skeleton.Update(0.625f);
    EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 0.375f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:step"}));
}

TEST(Skeleton, MixBlendsFromTheReplacedPoseTheShortWayRound) {
    Skeleton skeleton(EngineTest::TestRig());
    skeleton.SetAnimation(0, "low", true);
    skeleton.Update(0.25f);
    skeleton.SetAnimation(0, "high", true)->MixDuration = 0.5f;
    skeleton.Update(0.25f);
    // Half way: body y between 1 and 3, rotation between 170 and -170 through 180, not through 0.
    ExpectNear(skeleton.BoneWorldPosition("body"), {0, 2});
    // At 180 degrees the weapon's 0.5 offset points left. Averaging 170 and -170 as plain numbers
    // would give 0 and put it at +0.5.
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {-0.5f, 2});
    skeleton.Update(0.25f);
    ExpectNear(skeleton.BoneWorldPosition("body"), {0, 3});
    EXPECT_NEAR(skeleton.BoneWorldRotation("body"), -170.0f, 1e-3f);
}

TEST(Skeleton, UpperTrackLayersAndMixesOutWithAnEmptyAnimation) {
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    skeleton.SetAnimation(0, "idle", true);
    skeleton.SetAnimation(1, "aim", true);
    skeleton.Update(0.25f);
    // Track 0 lifts the body by 0.5; track 1 scales it by 2 and turns the weapon up.
    ExpectNear(skeleton.BoneWorldPosition("body"), {0, 1.5f});
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {1, 1.5f});
    EXPECT_NEAR(skeleton.BoneWorldRotation("weapon"), 90.0f, 1e-4f);
    skeleton.SetEmptyAnimation(1, 0.5f);
    skeleton.Update(0.25f); // idle at 0 (new pass), track 1 half faded out
    // Half faded, the body's scale is between 2 and 1, so the weapon sits 0.5 * 1.5 = 0.75 out and
    // its turn has dropped from 90 to 45.
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {0.75f, 1});
    EXPECT_NEAR(skeleton.BoneWorldRotation("weapon"), 45.0f, 1e-4f);
    rec.Log.clear();
    skeleton.Update(0.25f);
    EXPECT_EQ(skeleton.Current(1), nullptr);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:tick", "1:complete:"}));
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {0.5f, 1.5f});
}

TEST(Skeleton, OneShotThenQueuedEmptyClearsTheTrackInTheSameStep) {
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    skeleton.SetAnimation(0, "idle", true);
    skeleton.SetAnimation(1, "attack", false);
    skeleton.AddEmptyAnimation(1, 0, 0);
    skeleton.Update(0.5f);
    // Takes the attack from 0.5 to 1.0. The empty entry, with no delay and no fade, then starts
    // and completes in the same update, so track 1 is clear when it returns.
    skeleton.Update(0.5f);
    EXPECT_EQ(skeleton.Current(1), nullptr);
    // Within one update track 0's callbacks come before track 1's.
    EXPECT_EQ(rec.Log,
              (std::vector<std::string>{"0:tick", "0:half", "0:complete:idle", "1:step", "0:tick", "0:half",
                                        "0:complete:idle", "1:fire", "1:complete:attack", "1:complete:"}));
}

TEST(Skeleton, FlipAndZeroLengthClipsAndBadRequests) {
    Skeleton skeleton(EngineTest::TestRig());
    Recorder rec(skeleton);
    EXPECT_EQ(skeleton.SetAnimation(2, "idle", true), nullptr);
    EXPECT_EQ(skeleton.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(skeleton.AddAnimation(-1, "idle", true, 0), nullptr);
    skeleton.SetAnimation(0, "attack", false);
    skeleton.SetFlipX(true);
    skeleton.Update(0.5f);
    // At 0.5 the attack has turned the body 45 degrees. The flip negates the weapon's x and turns
    // 45 into 180 - 45 = 135.
    ExpectNear(skeleton.BoneWorldPosition("weapon"), {-0.5f * 0.70710678f, 1 + 0.5f * 0.70710678f});
    EXPECT_NEAR(skeleton.BoneWorldRotation("weapon"), 135.0f, 1e-4f);
    EXPECT_EQ(skeleton.BoneWorldPosition("tail"), (Vec2{}));
    // A zero-length loop completes once per update instead of spinning.
    rec.Log.clear();
    skeleton.SetAnimation(0, "blink", true);
    skeleton.Update(0.25f);
    skeleton.Update(0.25f);
    EXPECT_EQ(rec.Log, (std::vector<std::string>{"0:complete:blink"}));
}

TEST(Skeleton, CallbacksMayChangeTheAnimations) {
    Skeleton skeleton(EngineTest::TestRig());
    skeleton.OnComplete = [&](int track, const Engine::TrackEntry& e) {
        if (e.Clip == "attack") skeleton.SetAnimation(track, "idle", true);
    };
    int fires = 0;
    skeleton.OnEvent = [&](int, const Engine::RigEvent& e) {
        if (e.Name != "fire") return;
        // The restarted attack fires again; without this guard it would be thrown away once more
        // before it could complete.
        if (++fires > 1) return;
        // The pose of the step's end is applied when the event arrives.
        EXPECT_NEAR(skeleton.BoneWorldRotation("body"), 67.5f, 1e-4f);
        skeleton.ClearTracks();
        skeleton.SetAnimation(0, "attack", false);
    };
    skeleton.SetAnimation(0, "attack", false);
    skeleton.Update(0.5f);
    // Goes from 0.5 to 0.75 and so passes fire, which the first step only touched. The handler
    // swaps in a new attack during this update, and the rest of the step must not advance it.
    skeleton.Update(0.25f);
    EXPECT_EQ(fires, 1);
    EXPECT_FLOAT_EQ(skeleton.Current(0)->Time, 0.0f);
    skeleton.Update(2.0f);
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(skeleton.Current(0)->Clip, "idle");
}
