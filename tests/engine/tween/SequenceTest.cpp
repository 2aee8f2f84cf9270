/*
 * Builds timelines of tweens, intervals and callbacks and checks when each step runs, what it
 * leaves behind and how the whole reacts to loops, kills, pauses and nesting. Callbacks made by
 * the fixture record a name with the current game time, and the tests compare that record with the
 * planned positions. A timeline is assembled first and starts with a later pumped frame; from then
 * on it accepts no more steps. Nested tweens follow the clock of their sequence rather than their
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::Tweens;
using eng::Vec3;

constexpr double kFrame = 1.0 / 64;

class SequenceTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};
    std::vector<std::pair<std::string, double>> events;  // what happened, at which game time

    // Rounds to whole frames, so a time off the 1/64 grid is approximate: 0.8 s is 51.2 frames and
    // pumps 51.
    void Seconds(double seconds) { pump.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // The name is copied into the callback, and the time is read when the callback runs, not when
    // it is made.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.emplace_back(name, engine.Time().time); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : events) names.push_back(e.first);
        return names;
    }
    // A step at position p happens in the first frame whose game time reaches p (time 0: the first frame).
    void ExpectAt(const std::string& name, double position) const {
        // The first event with the name decides; repeats, as in a looping sequence, are not looked
        // at.
        for (auto& [n, time] : events)
            if (n == name) {
                // The tiny slack absorbs rounding in the summed time. A position between frames
                // shows up late by less than one frame: 0.4 s is 25.6 frames, so it runs in frame
                // 26 at 0.40625.
                EXPECT_GE(time, position - 1e-9) << name;
                EXPECT_LE(time, position + kFrame) << name;
                return;
            }
        ADD_FAILURE() << name << " never happened";
    }
};

// The tween's getter and setter hold a pointer to this object, so it must stay at its address and
// outlive the tween.
struct Value {
    float v = 0;
    eng::Tween To(float end, float duration) {
        return Tweens::To<float>([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, CardTurnTimelineRunsEachStepAtItsTime) {
    auto& extra = eng::SceneObject::Create("extra");
    auto& reward = eng::SceneObject::Create("reward");
    auto& extraDescription = eng::SceneObject::Create("extra description");
    auto& rewardDescription = eng::SceneObject::Create("reward description");
    reward.SetActive(false);
    // The reward starts turned by 90 degrees, so its later rotation to 0 has a visible distance to
    // cover and an early start would show.
    reward.GetTransform().SetLocalEulerAngles({0, 90, 0});
    rewardDescription.GetTransform().SetLocalScale({0, 0, 0});

    auto turn = Tweens::CreateSequence();
    turn.InsertCallback(0,
                        [&, mark = Mark("reward shown")] {
                            reward.SetActive(true);
                            mark();
                        })
        .Insert(0, Tweens::Scale(extraDescription.GetTransform(), 0, 0.4f)
                       .SetEase(Ease::InBack)
                       .OnStart(Mark("extra description shrinks")))
        .InsertCallback(0.4f, Mark("turn sound"))
        .Insert(0.4f, Tweens::LocalRotate(extra.GetTransform(), {0, 90, 0}, 0.2f).OnStart(Mark("extra turns")))
        .Insert(0.58f, Tweens::LocalRotate(reward.GetTransform(), {0, 0, 0}, 0.3f).OnStart(Mark("reward turns")))
        .Insert(0.88f, Tweens::Scale(rewardDescription.GetTransform(), 1, 0.4f)
                           .SetEase(Ease::OutBack)
                           .OnStart(Mark("reward description grows")));
    // The last step sets the length: it begins at 0.88 and lasts 0.4. Overlapping steps do not add
    // up.
    EXPECT_NEAR(turn.Duration(), 1.28, 1e-6);
    EXPECT_TRUE(events.empty());

    Seconds(0.5);
    EXPECT_FLOAT_EQ(reward.GetTransform().LocalEulerAngles().y, 90) << "the reward face waits for 0.58";
    // 32 and 51 frames make 83, or about 1.297 s, just past the end at 1.28.
    Seconds(0.8);
    // Steps at the same position keep the order in which they were inserted, as the two at 0 and
    // the two at 0.4 show.
    EXPECT_EQ(Names(), (std::vector<std::string>{"reward shown", "extra description shrinks", "turn sound",
                                                 "extra turns", "reward turns", "reward description grows"}));
    ExpectAt("reward shown", 0);
    ExpectAt("extra description shrinks", 0);
    ExpectAt("turn sound", 0.4);
    ExpectAt("extra turns", 0.4);
    ExpectAt("reward turns", 0.58);
    ExpectAt("reward description grows", 0.88);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_TRUE(reward.ActiveSelf());
    EXPECT_EQ(extra.GetTransform().LocalEulerAngles(), (Vec3{0, 90, 0}));
    EXPECT_EQ(reward.GetTransform().LocalEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(extraDescription.GetTransform().LocalScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(rewardDescription.GetTransform().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(SequenceTest, AppendJoinIntervalsAndPrependPlaceSteps) {
    Value a, b, d;
    auto s = Tweens::CreateSequence();
    // Before the prepend, a runs from 0 to 0.5, b joins it at 0, the interval ends at 0.75, and c
    // and d both sit there, with d ending at 1.25. The prepended 0.25 then shifts everything,
    // giving starts of 0.25 and 1.0 and a length of 1.5.
    s.Append(a.To(1, 0.5f).OnStart(Mark("a")))
        .Join(b.To(1, 0.25f).OnStart(Mark("b")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("c"))
        .Append(d.To(1, 0.5f).OnStart(Mark("d")))
        .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Seconds(1.5);
    ExpectAt("a", 0.25);
    ExpectAt("b", 0.25);
    ExpectAt("c", 1.0);
    ExpectAt("d", 1.0);
    EXPECT_EQ(d.v, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LaterStepsReadTheirStartWhenTheTimelineReachesThem) {
    Value x;
    auto s = Tweens::CreateSequence();
    // Both tweens drive the same value. The frame of 0.1 s spends 0.05 on the first and leaves
    // 0.05, half of the second: 1 + (3 - 1) / 2 = 2. A start read while building would be 0 and
    // give 1.5.
    s.Append(x.To(1, 0.05f)).Append(x.To(3, 0.1f));
    pump.Frames(1, 0.1);  // one long frame crosses the first tween and half of the second
    EXPECT_FLOAT_EQ(x.v, 2.0f) << "the second tween started from 1, where the first ended";
}

TEST_F(SequenceTest, SequenceEaseBendsTheWholeTimeline) {
    int frame = 0, firedAt = -1;
    Tweens::CreateSequence().AppendInterval(1).InsertCallback(0.25f, [&] { firedAt = frame; }).SetEase(Ease::InQuad);
    // The callback captures the loop variable by reference, so it records the frame being pumped.
    // In frame 32 linear progress is 0.5, and squared that is the callback's position, 0.25.
    for (frame = 1; frame <= 64; ++frame) pump.Frame();
    EXPECT_EQ(firedAt, 32) << "in-quad reaches a quarter of the timeline at half time";
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndRewindTheTweens) {
    Value x;
    int starts = 0, updates = 0;
    auto endless = Tweens::CreateSequence();
    // One loop lasts a second: x rises during the first half and rests during the second. After
    // 0.75 s and another 0.5 s the second loop is 0.25 s old, which puts x at 0.5, and 48 + 32
    // frames have given 80 updates.
    endless.AppendCallback([&] { ++starts; }).Append(x.To(1, 0.5f)).AppendInterval(0.5f).SetLoops(-1).OnUpdate([&] {
        ++updates;
    });
    Seconds(0.75);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(x.v, 1.0f);
    Seconds(0.5);
    EXPECT_EQ(starts, 2);
    EXPECT_FLOAT_EQ(x.v, 0.5f) << "the second loop put x back to 0 and runs it again";
    EXPECT_EQ(endless.CompletedLoops(), 1);
    EXPECT_EQ(updates, 80) << "one update per frame, across the loop boundary too";
    EXPECT_TRUE(endless.IsActive());
    // An endless sequence has no end of its own, so it is stopped here before the next part of the
    // test pumps more frames.
    endless.Kill();

    int ends = 0, completes = 0;
    auto twice = Tweens::CreateSequence();
    // The callback sits at 0.5, exactly on the loop boundary, where it could be lost or run twice.
    // Two runs in two loops rule out both.
    twice.AppendInterval(0.5f).AppendCallback([&] { ++ends; }).SetLoops(2).OnComplete([&] { ++completes; });
    Seconds(1);
    EXPECT_EQ(ends, 2) << "a callback at the very end runs in every loop";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(twice.IsActive());

    Value late;
    auto rewinding = Tweens::CreateSequence();
    // At 1.25 s the second loop is still inside its interval and has not reached the tween again.
    // The value was 1 when the first loop ended, so 0 can come just from the rewind.
    rewinding.AppendInterval(0.5f).Append(late.To(1, 0.5f)).SetLoops(2);
    Seconds(1.25);
    EXPECT_EQ(late.v, 0.0f) << "a new loop puts what the timeline drives back at its start";
    Seconds(0.75);
    EXPECT_EQ(late.v, 1.0f);

    Value y;
    auto yoyo = Tweens::CreateSequence();
    yoyo.Append(y.To(1, 1)).SetLoops(2, eng::LoopMode::Yoyo);
    // Half a second into the backward loop the value has come down from 1 to 0.5. With two loops a
    // yoyo ends where it began, at 0.
    Seconds(1.5);
    EXPECT_FLOAT_EQ(y.v, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(y.v, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

// The kill comes at 0.25 s, before either callback is due. Completing runs the outstanding steps
// in timeline order inside the call, then OnComplete, then OnKill. The second pumped afterwards
// shows that nothing runs a second time or late.
TEST_F(SequenceTest, KillWithCompleteRunsTheRemainingStepsWithoutItTheyNeverRun) {
    for (bool complete : {true, false}) {
        events.clear();
        Value x;
        auto s = Tweens::CreateSequence();
        s.Insert(0, x.To(1, 1))
            .InsertCallback(0.5f, Mark("half"))
            .InsertCallback(1, Mark("end"))
            .OnComplete(Mark("complete"))
            .OnKill(Mark("kill"));
        Seconds(0.25);
        s.Kill(complete);
        Seconds(1);
        if (complete) {
            EXPECT_EQ(Names(), (std::vector<std::string>{"half", "end", "complete", "kill"}));
            EXPECT_EQ(x.v, 1.0f);
        } else {
            EXPECT_EQ(Names(), (std::vector<std::string>{"kill"}));
            EXPECT_FLOAT_EQ(x.v, 0.25f);
        }
    }
}

TEST_F(SequenceTest, BuiltPausedThenPlayed) {
    Value x;
    // Pausing right away keeps the timeline open: an unpaused sequence would start with the next
    // frame and refuse the steps added below.
    auto s = Tweens::CreateSequence().Pause();
    pump.Frames(3);
    s.Insert(0, x.To(1, 0.5f)).InsertCallback(0, Mark("first step"));
    pump.Frames(3);
    // Appending places the callback at the current end, 0.5, where the inserted tween finishes.
    s.AppendCallback(Mark("last step"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(x.v, 0.0f);
    s.Play();
    EXPECT_TRUE(events.empty()) << "playing runs nothing in the call";
    Seconds(0.25);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first step"}));
    EXPECT_FLOAT_EQ(x.v, 0.5f) << "the timeline starts from 0 when played";
    Seconds(0.25);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first step", "last step"}));
}

// A single frame of 0.125 s crosses the steps at 0.1 in both sequences. The plain kill drops
// "second" although it is due at the same position, while the completing kill runs "same step" and
// even the step at 0.9 before it reports completion. Events of the sequence created first come
// first.
TEST_F(SequenceTest, KillFromInsideItsOwnCallback) {
    auto stopped = Tweens::CreateSequence();
    // The callback holds a handle to its own sequence: the cycle is broken when the sequence ends.
    stopped
        .InsertCallback(0.1f,
                        [stopped, mark = Mark("first")] {
                            mark();
                            stopped.Kill();
                        })
        .InsertCallback(0.1f, Mark("second"))
        .OnKill(Mark("killed"));

    auto finished = Tweens::CreateSequence();
    finished.InsertCallback(0.1f, [finished] { finished.Kill(true); })
        .InsertCallback(0.1f, Mark("same step"))
        .InsertCallback(0.9f, Mark("later step"))
        .OnComplete(Mark("complete"));

    pump.Frames(1, 0.125);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "killed", "same step", "later step", "complete"}));
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(SequenceTest, TimelineIsFixedOnceStartedAndTakesOnlyFreshTweens) {
    Value x, y;
    auto s = Tweens::CreateSequence();
    auto running = x.To(1, 0.5f);
    s.AppendInterval(0.5f);
    // This frame starts both the sequence and the free tween, which is what makes the appends
    // below be refused.
    pump.Frame();
    s.Append(running).AppendInterval(3);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f) << "a started sequence takes no more steps";

    auto other = Tweens::CreateSequence();
    // Refused steps add no length, so a duration of 0 proves that neither was taken.
    other.Append(running).Append(other);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f) << "neither a started tween nor the sequence itself";

    auto nested = y.To(1, 0.5f);
    auto first = Tweens::CreateSequence();
    auto second = Tweens::CreateSequence();
    first.Append(nested);
    second.Append(nested);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f) << "a tween sits in one sequence only";
    // The kill has no effect, as y still reaches 1 below. The nested tween becomes inactive when
    // its sequence ends.
    nested.Kill();  // a nested tween is controlled by its sequence
    Seconds(0.5);
    EXPECT_EQ(x.v, 1.0f) << "the refused tween ran on its own";
    EXPECT_EQ(y.v, 1.0f);
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, StopAllShapedSequence) {
    float volume = 0.8f;
    std::vector<float> volumeWhenStopped;
    auto stopAll = [&](float fade) {
        // The local handle goes away when the lambda returns, yet the sequence keeps running. Its
        // callbacks refer to the test's own variables, which live longer than the call.
        auto s = Tweens::CreateSequence();
        if (fade > 0) s.Append(Tweens::To<float>([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, fade));
        // Order matters: the first callback records the faded volume before the second sets it
        // back to 1.
        s.AppendCallback([&] { volumeWhenStopped.push_back(volume); }).AppendCallback([&] { volume = 1; });
    };

    stopAll(0.2f);
    EXPECT_EQ(volume, 0.8f) << "returns at once";
    // The fade of 0.2 s needs 12.8 frames. After 8 it is still under way, and after 16 it has
    // ended and both callbacks have run.
    Seconds(0.125);
    EXPECT_TRUE(volumeWhenStopped.empty());
    EXPECT_LT(volume, 0.8f);
    Seconds(0.125);
    EXPECT_EQ(volumeWhenStopped, (std::vector<float>{0.0f}));
    EXPECT_EQ(volume, 1.0f);

    volume = 0.5f;
    stopAll(0);
    EXPECT_EQ(volumeWhenStopped.size(), 1u);
    pump.Frame();
    EXPECT_EQ(volumeWhenStopped, (std::vector<float>{0.0f, 0.5f})) << "no fade: both steps in the first frame";
    EXPECT_EQ(volume, 1.0f);
}

TEST_F(SequenceTest, NestedSequencesRunOnTheOuterClock) {
    Value x;
    auto inner = Tweens::CreateSequence();
    inner.Append(x.To(1, 0.5f)).InsertCallback(0.25f, Mark("inner step"));
    auto outer = Tweens::CreateSequence();
    // The inner sequence occupies 0.5 to 1.0 on the outer timeline, so its step at 0.25 falls at
    // 0.75, when x is halfway through its own half second.
    outer.AppendInterval(0.5f).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    inner.Pause();  // ignored: the outer sequence owns the clock
    Seconds(0.75);
    ExpectAt("inner step", 0.75);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_TRUE(inner.IsActive());
    Seconds(0.25);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, StepWhoseObjectIsGoneIsSkippedAndTheRestRunsOn) {
    auto& piece = eng::SceneObject::Create("piece");
    Value glow;
    int glowWrites = 0;
    auto s = Tweens::CreateSequence();
    // Two steps depend on the piece, one through the transform it moves and one through an
    // explicit link. The callback depends on neither and must survive their loss.
    s.Insert(0, Tweens::LocalMove(piece.GetTransform(), {5, 0, 0}, 1))
        .Insert(0, Tweens::To<float>([&] { return glow.v; },
                                     [&](float v) {
                                         glow.v = v;
                                         ++glowWrites;
                                     },
                                     1.0f, 1)
                       .SetLink(piece))
        .InsertCallback(0.5f, Mark("after"));
    Seconds(0.25);
    piece.Destroy();
    pump.Frame();
    // The count is taken after the frame in which the object goes away, since that frame may still
    // have written.
    int writes = glowWrites;
    Seconds(1);
    EXPECT_EQ(glowWrites, writes) << "a linked step stops touching what its object held";
    EXPECT_EQ(Names(), (std::vector<std::string>{"after"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
