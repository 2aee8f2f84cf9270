/*
 * Drives single tweens through pumped frames and checks values, callbacks and lifetime. A probe
 * supplies the getter and setter and counts writes, so the tests can tell a value that was left
 * alone from one written again. Creating a tween runs nothing; the start value is read at its
 * first step, later frames write eased values, and the end value is hit exactly. Kills, links to
 * scene objects, time scale and the end of the engine each change how or whether that path is
 * finished and which callbacks run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::Tweens;
using eng::Vec3;

// 1/64 s frames add up exactly, so a tween's end lands on a known frame.
constexpr double kFrame = 1.0 / 64;

class TweenTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};

    void Seconds(double seconds) { pump.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Asks the engine's runner rather than a handle, so it also notices ended tweens that were not
    // removed.
    size_t Running() { return engine.Service<eng::TweenRunner>().ActiveCount(); }
};

// A float and what was written to it.
struct Probe {
    // The functions made below hold a pointer to this probe, so it must not move or die while a
    // tween uses them.
    float value = 0;
    int writes = 0;
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

TEST_F(TweenTest, FloatTweenFollowsTheDefaultEaseAndEndsExactly) {
    Probe p;
    auto tween = Tweens::To(p.Get(), p.Set(), 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
    Seconds(0.5);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 10 is 7.5.
    EXPECT_FLOAT_EQ(p.value, 7.5f) << "out-quad is three quarters of the way at half time";
    EXPECT_TRUE(tween.IsActive());
    Seconds(0.5);
    // Compared without tolerance, since the last step must give the target itself and not a nearly
    // equal result of the easing.
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Running(), 0u);
    int writes = p.writes;
    Seconds(0.5);
    EXPECT_EQ(p.writes, writes) << "an ended tween writes nothing more";
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstStepNotAtCreation) {
    Probe p;
    Tweens::To(p.Get(), p.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    // Changed after creation but before the first frame: from 6 to 10, half way is 8. A start
    // captured at creation would be 0 and give 5.
    p.value = 6;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(p.value, 8.0f);

    Probe given;
    // No getter is passed, so the start can come just from the argument, and half way from 2 to 4
    // is 3 whatever the probe held.
    Tweens::FromTo<float>(given.Set(), 2.0f, 4.0f, 1.0f).SetEase(Ease::Linear);
    given.value = 100;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(given.value, 3.0f) << "a given start wins over the value";
}

TEST_F(TweenTest, IntTweenPassesOnlyWholeNumbersRoundedToNearest) {
    int count = 100;
    std::vector<int> seen;
    Tweens::To<int>([&] { return count; },
                    [&](int v) {
                        count = v;
                        seen.push_back(v);
                    },
                    150, 2.0f);
    Seconds(2);
    EXPECT_EQ(count, 150);
    ASSERT_FALSE(seen.empty());
    // Repeats are allowed, because neighbouring frames can round to the same number near the slow
    // end of the ease.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]) << "counts only upwards";

    // Linear 0 -> 10 over 1 s, read after n frames of 1/64 s: 10 * n / 64 rounded to nearest, halves away
    // from zero.
    int value = 0;
    std::vector<int> perFrame;
    // OnUpdate runs after the setter, so each entry is the value of its own frame. The last frame
    // counts too, which gives 64 entries.
    Tweens::To<int>([&] { return value; }, [&](int v) { value = v; }, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        perFrame.push_back(value);
    });
    Seconds(1);
    ASSERT_EQ(perFrame.size(), 64u);
    struct Case {
        int frames;
        int expected;
    } cases[] = {{3, 0}, {4, 1}, {5, 1}, {16, 3}, {15, 2}, {40, 6}, {42, 7}, {64, 10}};
    // Frame n is stored at index n - 1. Frame 16 gives exactly 2.5 and becomes 3, while frame 15
    // gives about 2.34 and becomes 2.
    for (auto [frames, expected] : cases) EXPECT_EQ(perFrame[frames - 1], expected) << frames << " frames";
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponent) {
    eng::Vec2 v2{0, 10};
    eng::Color color{0, 0, 0, 0};
    Tweens::To<eng::Vec2>([&] { return v2; }, [&](eng::Vec2 v) { v2 = v; }, eng::Vec2{4, 20}, 1).SetEase(Ease::Linear);
    Tweens::To<eng::Color>([&] { return color; }, [&](eng::Color c) { color = c; }, eng::Color{1, 0.5f, 0, 1}, 1)
        .SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(v2, (eng::Vec2{2, 15}));
    EXPECT_EQ(color, (eng::Color{0.5f, 0.25f, 0, 0.5f}));

    eng::Color tint{1, 0, 0, 1};
    // The fade drives alpha alone and keeps whatever the other channels hold at each step. Had it
    // stored the whole colour at its start, the green set halfway would be overwritten.
    Tweens::Fade([&] { return tint; }, [&](eng::Color c) { tint = c; }, 0.0f, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    tint.g = 1;  // a colour change during the fade stays
    Seconds(0.5);
    EXPECT_EQ(tint, (eng::Color{1, 1, 0, 0}));
}

TEST_F(TweenTest, TransformTweensMoveScaleAndRotate) {
    auto& parent = eng::SceneObject::Create("parent");
    // The offset parent separates world from local space: the child starts at world x 10, and
    // world x 20 means local x 10.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    auto& child = eng::SceneObject::Create("child", &parent);
    auto& t = child.GetTransform();
    t.SetLocalPosition({0, 5, 0});
    t.SetLocalEulerAngles({0, 0, 350});

    Tweens::Move(t, {20, 5, 0}, 1);
    Tweens::Scale(t, 2.0f, 1);
    // From 350 the short way to 10 is 20 degrees forward, so z passes 360 and ends at 370. The
    // angle is left unwrapped.
    Tweens::LocalRotate(t, {0, 90, 10}, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().z, 360.0f) << "350 to 10 turns forward through 360, not back through 180";
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().y, 45.0f);
    Seconds(0.5);
    EXPECT_NEAR(t.Position().x, 20, 1e-4) << "world position";
    EXPECT_NEAR(t.LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(t.LocalPosition().y, 5, 1e-4);
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().y, 90.0f);
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().z, 370.0f);

    Tweens::LocalMoveX(t, -3, 1);
    Tweens::ScaleX(t, 0, 1);
    Seconds(1);
    EXPECT_EQ(t.LocalPosition().x, -3.0f);
    EXPECT_NEAR(t.LocalPosition().y, 5, 1e-4) << "only x moves";
    EXPECT_EQ(t.LocalScale(), (Vec3{0, 2, 2}));
}

TEST_F(TweenTest, RelativeRotationSpinsEndlessly) {
    auto& emblem = eng::SceneObject::Create("emblem");
    auto& t = emblem.GetTransform();
    t.SetLocalEulerAngles({0, 0, 30});
    auto spin = Tweens::RotateBy(t, {0, 0, 360}, 10).SetEase(Ease::Linear).SetLoops(-1);
    EXPECT_TRUE(std::isinf(spin.Duration()));
    // The spin turns 36 degrees a second, so 2.5 s add 90 to the initial 30. After 12.5 s the
    // second loop is at the same point; a sum over loops would read 480.
    Seconds(2.5);
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().z, 120.0f);
    Seconds(10);
    EXPECT_FLOAT_EQ(t.LocalEulerAngles().z, 120.0f) << "each turn starts again from where the spin began";
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(spin.CompletedLoops(), 1);
}

TEST_F(TweenTest, LoopModesRepeatRestartBackAndForthOrOnwards) {
    struct Case {
        eng::LoopMode mode;
        float at1_25;
        float atEnd;
    } cases[] = {
        {eng::LoopMode::Restart, 0.25f, 1.0f},
        {eng::LoopMode::Yoyo, 0.75f, 1.0f},
        {eng::LoopMode::Incremental, 1.25f, 3.0f},
    };
    for (auto c : cases) {
        Probe p;
        int steps = 0, completes = 0;
        auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1)
                         .SetEase(Ease::Linear)
                         .SetLoops(3, c.mode)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { ++completes; });
        // The full duration counts the loops; passing false gives the length of one.
        EXPECT_FLOAT_EQ(tween.Duration(), 3.0f);
        EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
        Seconds(1.25);
        EXPECT_FLOAT_EQ(p.value, c.at1_25) << "mode " << static_cast<int>(c.mode);
        Seconds(1.75);
        EXPECT_FLOAT_EQ(p.value, c.atEnd) << "mode " << static_cast<int>(c.mode);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteRunsToTheEnd) {
    std::vector<std::string> journal;
    Probe stopped, completed;
    auto a = Tweens::To(stopped.Get(), stopped.Set(), 1.0f, 1).SetEase(Ease::Linear);
    auto b = Tweens::To(completed.Get(), completed.Set(), 1.0f, 1).SetEase(Ease::Linear);
    for (auto* t : {&a, &b}) {
        std::string name = t == &a ? "a" : "b";
        // The name is captured by copy because it is local to this iteration, while the journal
        // outlives both tweens and is held by reference.
        t->OnComplete([&journal, name] { journal.push_back(name + ":complete"); }).OnKill([&journal, name] {
            journal.push_back(name + ":kill");
        });
    }
    Seconds(0.25);
    a.Kill();
    b.Kill(true);
    EXPECT_FLOAT_EQ(stopped.value, 0.25f);
    EXPECT_EQ(completed.value, 1.0f);
    // A plain kill reports no completion, and a completing one reports completion before the kill.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:kill", "b:complete", "b:kill"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    Seconds(1);
    EXPECT_FLOAT_EQ(stopped.value, 0.25f);
    a.Kill(true);  // an ended tween ignores later kills
    EXPECT_EQ(journal.size(), 3u);

    // Killed before its first step: nothing is written without completing; with it, the end is.
    Probe early, earlyDone;
    Tweens::To(early.Get(), early.Set(), 5.0f, 1).Kill();
    Tweens::To(earlyDone.Get(), earlyDone.Set(), 5.0f, 1).Kill(true);
    EXPECT_EQ(early.writes, 0);
    EXPECT_EQ(earlyDone.value, 5.0f);

    // An endless tween killed with completion finishes the loop it is in.
    Probe endless;
    int completes = 0;
    auto spin = Tweens::To(endless.Get(), endless.Set(), 1.0f, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
        ++completes;
    });
    // This stops in the middle of the third loop at 0.5. Completion moves to the end of that loop,
    // 1, since an endless tween has no final loop to run to.
    Seconds(2.5);
    spin.Kill(true);
    EXPECT_EQ(endless.value, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, NothingRunsInsideTheCreatingCall) {
    std::vector<std::string> journal;
    Probe p;
    p.value = 3;
    // A duration of 0 still goes through start, write and completion, all in its first frame.
    Tweens::To(p.Get(), p.Set(), 9.0f, 0).OnStart([&] { journal.push_back("start"); }).OnComplete([&] {
        journal.push_back("zero-length done");
    });
    Tweens::DelayedCall(0, [&] { journal.push_back("delayed 0"); });
    Tweens::CreateSequence().AppendCallback([&] { journal.push_back("callback at 0"); });
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(p.value, 3.0f);

    pump.Frame();
    // The three were created in this order, and one frame runs them in the same order.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "zero-length done", "delayed 0", "callback at 0"}));
    EXPECT_EQ(p.value, 9.0f);
}

TEST_F(TweenTest, TweensMadeDuringTheTweenStepStartNextFrame) {
    int frame = 0;
    std::vector<int> ranAt;
    // The inner call is created while the outer one runs. Were it run in the same step, both
    // entries would be 1, and a call that kept renewing itself with delay 0 could hold the frame
    // forever.
    Tweens::DelayedCall(0, [&] {
        ranAt.push_back(frame);
        Tweens::DelayedCall(0, [&] { ranAt.push_back(frame); });
    });
    frame = 1;
    pump.Frame();
    frame = 2;
    pump.Frame();
    EXPECT_EQ(ranAt, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroUnscaledOnesRunOn) {
    Probe game, real;
    eng::Time::SetTimeScale(0);
    // OnStart writes -1 straight to the probe, so an early start would be visible. The later 0.25
    // also shows that the start value 0 was read before OnStart ran: from -1, a quarter of the way
    // would be -0.5.
    Tweens::To(game.Get(), game.Set(), 1.0f, 1).SetEase(Ease::Linear).OnStart([&] { game.value = -1; });
    Tweens::To(real.Get(), real.Set(), 1.0f, 1).SetEase(Ease::Linear).SetUnscaledTime();
    Seconds(0.5);
    EXPECT_EQ(game.writes, 0) << "not even started";
    EXPECT_FLOAT_EQ(real.value, 0.5f);

    eng::Time::SetTimeScale(0.5f);
    // At half speed 0.5 s of frames are 0.25 s of game time, while the unscaled tween completes
    // its second half.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(game.value, 0.25f);
    EXPECT_EQ(real.value, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    Probe p;
    auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    // During the delay not even the start value is written. After one second half of it was delay,
    // so the tween is at 0.5, and it ends at 1.5 s.
    Seconds(0.25);
    EXPECT_EQ(p.writes, 0);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PausedTweenWaitsForPlay) {
    Probe p;
    auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1).SetEase(Ease::Linear).Pause();
    Seconds(1);
    EXPECT_EQ(p.writes, 0);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Seconds(0.25);
    tween.Pause();
    // Time spent paused does not count: 0.25 s before and 0.75 s after the pause make up the full
    // second.
    Seconds(1);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    tween.Play();
    Seconds(0.75);
    EXPECT_EQ(p.value, 1.0f);
}

TEST_F(TweenTest, LinkedTweensDieQuietlyWithTheirObject) {
    auto& view = eng::SceneObject::Create("view");
    Probe p;
    int callbacks = 0;
    auto linked = Tweens::To(p.Get(), p.Set(), 1.0f, 1).SetLink(view).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    // No SetLink here: the tween is bound to the object through the transform it moves, and it
    // must end as quietly as the linked one.
    auto moving = Tweens::LocalMove(view.GetTransform(), {5, 0, 0}, 1).OnKill([&] { ++callbacks; });
    Seconds(0.25);
    view.Destroy();
    pump.Frame();  // the object goes at the end of this frame
    int writes = p.writes;
    EXPECT_FALSE(linked.IsActive()) << "inactive as soon as the object is gone";
    // Called before the next frame, so the tween may not have been cleaned up yet. Even then
    // completion must neither touch the lost transform nor call OnKill.
    moving.Kill(true);  // and a kill cannot wake its callbacks any more
    pump.Frame();
    EXPECT_FALSE(moving.IsActive());
    EXPECT_EQ(p.writes, writes) << "no write after the object is gone";
    Seconds(1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, LinkCanKillOrPauseWhileTheObjectIsInactive) {
    auto& view = eng::SceneObject::Create("view");
    Probe killed, held;
    int kills = 0;
    auto a =
        Tweens::To(killed.Get(), killed.Set(), 1.0f, 1).SetLink(view, eng::LinkBehaviour::KillOnDisable).OnKill([&] {
            ++kills;
        });
    auto b = Tweens::To(held.Get(), held.Set(), 1.0f, 1)
                 .SetEase(Ease::Linear)
                 .SetLink(view, eng::LinkBehaviour::PauseOnDisable);
    Seconds(0.25);
    view.SetActive(false);
    Seconds(0.5);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(kills, 1) << "killed like any other kill: the object is still there";
    EXPECT_FLOAT_EQ(held.value, 0.25f);
    view.SetActive(true);
    // The held tween resumes from 0.25 and needs just the remaining 0.75 s; the half second of
    // inactivity is not caught up.
    Seconds(0.75);
    EXPECT_EQ(held.value, 1.0f);
}

TEST_F(TweenTest, FailingCallbackKillsOnlyItsOwnTween) {
    Probe bad, good;
    int kills = 0;
    auto failing =
        Tweens::To(bad.Get(), bad.Set(), 1.0f, 1).OnUpdate([] { throw std::runtime_error("broken view"); }).OnKill([&] {
            ++kills;
        });
    Tweens::To(good.Get(), good.Set(), 1.0f, 1);
    Seconds(1);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(bad.writes, 1);
    EXPECT_EQ(good.value, 1.0f);
}

TEST(TweenLifetime, EngineEndEndsEveryTweenQuietly) {
    Probe p;
    int callbacks = 0;
    // The handle and the probe are declared outside the block because both are still used after
    // the engine is gone.
    eng::Tween kept;
    {
        eng::Engine engine;
        eng::FramePump pump(engine);
        kept = Tweens::To(p.Get(), p.Set(), 1.0f, 1).OnKill([&] { ++callbacks; });
        pump.Frame();
    }
    EXPECT_FALSE(kept.IsActive());
    // Even a completing kill does nothing through a handle whose engine has ended, so the callback
    // count stays at 0.
    kept.Kill(true);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(eng::Tween().IsActive()) << "an empty handle reads as inactive";
}

}  // namespace
