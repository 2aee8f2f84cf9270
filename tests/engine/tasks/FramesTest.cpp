/*
 * Drives an engine frame by frame through a pump and checks when coroutines that wait on frames,
 * delays or predicates go on. Coroutines and component callbacks append stamped entries to one
 * list, so its order shows the phase and frame of each resumption. Other tests end the wait from
 * outside, through a cancelled token, a destroyed owner or a destroyed engine. There, counters
 * tied to the coroutine frames tell a dropped coroutine from one that is still waiting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/Task.h"

namespace {

using Steps = std::vector<std::string>;

// Appends the frame count and, inside a fixed step, an "f": "update" in frame 2 gives "update@2",
// "fixed wait" in a fixed step of that frame gives "fixed wait@2f".
std::string Stamp(const char* what) {
    auto& time = eng::Time::Current();
    return std::string(what) + "@" + std::to_string(time.frameCount) + (time.inFixedStep ? "f" : "");
}

// Marks where the frame loop stands, so that resumptions can be placed between the component callbacks.
class PhaseProbe : public eng::Component {
public:
    explicit PhaseProbe(Steps& steps) : _steps(steps) {}

protected:
    void OnUpdate() override { _steps.push_back(Stamp("update")); }
    void OnLateUpdate() override { _steps.push_back(Stamp("late")); }

private:
    Steps& _steps;
};

// The stamp is taken after the wait, so it names the frame and step of the resumption, not of the
// call.
eng::Task<> ResumeAsync(Steps& steps, const char* name, eng::FramePhase phase) {
    co_await eng::NextFrameAsync({}, phase);
    steps.push_back(Stamp(name));
}

TEST(Frames, NextFrameResumesInTheRequestedPhaseOfTheNextFrame) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    Steps steps;
    eng::SceneObject::Create("probe").AddComponent<PhaseProbe>(steps);
    pump.Frame();  // the probe starts
    // Drops whatever the probe recorded in frame 1, so the list below holds frame 2 alone.
    steps.clear();
    // The waits are made in the reverse of the order in which their phases run, so the expected
    // list can only come from the phases, not from the order of the calls.
    auto late = ResumeAsync(steps, "late wait", eng::FramePhase::LateUpdate);
    auto update = ResumeAsync(steps, "update wait", eng::FramePhase::Update);
    auto fixed = ResumeAsync(steps, "fixed wait", eng::FramePhase::FixedStep);
    EXPECT_TRUE(steps.empty());
    pump.Frame();
    EXPECT_EQ(steps, (Steps{"fixed wait@2f", "update@2", "update wait@2", "late@2", "late wait@2"}));
}

class SelfWaiter : public eng::Component {
public:
    Steps steps;
    eng::Task<> task;

protected:
    void OnUpdate() override {
        // A default-constructed task is not valid, so Run starts on the first update. The finished
        // task stays valid, which keeps later updates from starting it again.
        if (!task.IsValid()) task = Run();
    }

private:
    eng::Task<> Run() {
        steps.push_back(Stamp("called"));
        co_await eng::NextFrameAsync();
        steps.push_back(Stamp("next"));
        // The predicate holds from the start, yet this call is made while frame 2 is resuming its
        // waits, so the first check falls in frame 3.
        co_await eng::WaitUntilAsync([] { return true; });
        steps.push_back(Stamp("until"));
    }
};

TEST(Frames, AWaitMadeDuringAFrameIsFirstCheckedInTheNextOne) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& waiter = eng::SceneObject::Create("w").AddComponent<SelfWaiter>();
    pump.Frames(4);
    // Called from OnUpdate of frame 1, before that frame's wait phase: still not resumed within frame 1.
    EXPECT_EQ(waiter.steps, (Steps{"called@1", "next@2", "until@3"}));
}

TEST(Frames, WaitUntilNeverEndsInTheCallingStepEvenWhenItAlreadyHolds) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    int checks = 0;
    bool flag = false;
    // Captures the counter and the flag by reference; both must live as long as the scheduler may
    // still call the predicate.
    auto until = eng::WaitUntilAsync([&] {
        ++checks;
        return flag;
    });
    auto already = eng::WaitUntilAsync([] { return true; });
    // The mirror image of the first wait: it ends in the frame where its predicate turns false,
    // which is when the flag is set.
    auto whileTrue = eng::WaitWhileAsync([&] { return !flag; });
    EXPECT_EQ(checks, 0) << "the predicate is not read in the calling step";
    EXPECT_FALSE(already.IsCompleted());
    pump.Frame();
    EXPECT_TRUE(already.IsCompleted());
    pump.Frames(3);
    // One frame and then three more give four checks; a check in the calling step would make it
    // five.
    EXPECT_EQ(checks, 4) << "once per frame";
    EXPECT_FALSE(until.IsCompleted());
    flag = true;
    pump.Frame();
    EXPECT_TRUE(until.IsCompletedSuccessfully());
    EXPECT_TRUE(whileTrue.IsCompletedSuccessfully());

    // The exception is raised inside the frame's check, but it must end up in the task and not
    // escape from the pump.
    auto throwing = eng::WaitUntilAsync([]() -> bool { throw std::runtime_error("bad predicate"); });
    pump.Frame();
    EXPECT_TRUE(throwing.IsFaulted());
    EXPECT_THROW(throwing.GetResult(), std::runtime_error);
}

TEST(Frames, GameTimeDelaysStandStillAtTimeScaleZeroAndRealTimeDelaysDoNot) {
    eng::Engine engine;
    eng::FramePump pump(engine, 1.0 / 60.0);
    auto game = eng::DelayAsync(100);
    auto real = eng::DelayAsync(100, {}, eng::TimeKind::Real);
    // Five frames of 1/60 s are about 83 ms, still short of 100 ms; the sixth completes it.
    pump.Frames(5);
    EXPECT_FALSE(game.IsCompleted());
    pump.Frame();
    EXPECT_TRUE(game.IsCompleted()) << "100 ms is six frames of 1/60 s";
    EXPECT_TRUE(real.IsCompleted());

    eng::Time::SetTimeScale(0);
    auto frozen = eng::DelayAsync(100);
    auto running = eng::DelayAsync(100, {}, eng::TimeKind::Real);
    // At 1/60 s per frame this is ten seconds of real time, far beyond the 100 ms delay, while
    // game time gains nothing.
    pump.Frames(600);
    EXPECT_FALSE(frozen.IsCompleted()) << "game time stands still";
    EXPECT_TRUE(running.IsCompleted());
    eng::Time::SetTimeScale(2);
    // With scale 2 a frame adds about 33 ms of game time: two frames give 67 ms, the third reaches
    // 100 ms. The 600 frozen frames have contributed nothing.
    pump.Frames(2);
    EXPECT_FALSE(frozen.IsCompleted());
    pump.Frame();
    EXPECT_TRUE(frozen.IsCompleted()) << "at double speed, three frames";

    auto zero = eng::DelayAsync(0);
    EXPECT_FALSE(zero.IsCompleted()) << "even a zero delay ends in the next frame";
    pump.Frame();
    EXPECT_TRUE(zero.IsCompleted());
}

TEST(Frames, WaitsOfOnePhaseResumeInTheOrderTheyWereMade) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    Steps steps;
    auto a = ResumeAsync(steps, "a", eng::FramePhase::Update);
    auto b = ResumeAsync(steps, "b", eng::FramePhase::Update);
    auto c = ResumeAsync(steps, "c", eng::FramePhase::Update);
    pump.Frame();
    EXPECT_EQ(steps, (Steps{"a@1", "b@1", "c@1"}));
}

// Catches the cancellation itself, so its task ends successfully. RaisingAsync lets the exception
// through and its task ends canceled.
eng::Task<> QuietAsync(Steps& steps, eng::CancellationToken token) {
    try {
        co_await eng::DelayAsync(1000, token);
        steps.push_back("elapsed");
    } catch (const eng::OperationCanceledException&) {
        steps.push_back(Stamp("quiet"));
    }
}

eng::Task<> RaisingAsync(Steps& steps, eng::CancellationToken token) {
    co_await eng::NextFrameAsync(token);
    steps.push_back("never");
}

TEST(Frames, ACancelledTokenEndsTheWaitAtItsNextCheck) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    Steps steps;
    eng::CancellationTokenSource source;
    auto quiet = QuietAsync(steps, source.Token());
    pump.Frames(2);
    source.Cancel();
    EXPECT_TRUE(steps.empty()) << "the token is observed at the frame check, not inside Cancel";
    pump.Frame();
    EXPECT_EQ(steps, Steps{"quiet@3"});
    EXPECT_TRUE(quiet.IsCompletedSuccessfully()) << "a caught cancellation ends the coroutine normally";

    auto raising = RaisingAsync(steps, source.Token());
    EXPECT_TRUE(raising.IsCanceled()) << "a token cancelled before the call gives a canceled wait at once";

    // Here the token is cancelled only after the call, so the wait is pending first and ends at
    // the next frame's check.
    eng::CancellationTokenSource later;
    auto pending = RaisingAsync(steps, later.Token());
    later.Cancel();
    pump.Frame();
    EXPECT_TRUE(pending.IsCanceled());
    EXPECT_THROW(pending.GetResult(), eng::OperationCanceledException);
    // The one entry is "quiet@3"; neither raising coroutine got past its wait.
    EXPECT_EQ(steps.size(), 1u);
}

// Held as a local in a coroutine, it keeps the count of coroutine frames that have started and are
// not yet destroyed.
struct Tracker {
    explicit Tracker(int& count) : alive(count) { ++alive; }
    ~Tracker() { --alive; }
    int& alive;
};

// Runs a coroutine that has no end of its own and uses the component after each wait. The counter
// belongs to the test, so the tracker can still lower it after the component is gone.
class Blinker : public eng::Component {
public:
    explicit Blinker(int& alive) : _alive(alive) {}
    int blinks = 0;
    eng::Task<> task;

    eng::Task<> BlinkAsync() {
        Tracker tracker(_alive);
        for (;;) {
            // Passing the component as owner is what stops the loop: once the owner is gone the
            // wait is dropped, and the coroutine frame is destroyed instead of resumed.
            co_await eng::NextFrameAsync(this);
            ++blinks;  // touches `this`: must never run once the component is gone
        }
    }

private:
    int& _alive;
};

TEST(Frames, AWaitTiedToAnOwnerIsDroppedOnceTheOwnerIsGone) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    int alive = 0;
    auto& object = eng::SceneObject::Create("blinker");
    auto& blinker = object.AddComponent<Blinker>(alive);
    int count = 0;
    auto outerAlive = 0;
    // Waits on the component's coroutine without having an owner itself, so it can only go away
    // because the task it awaits was dropped.
    auto awaitInner = [&](eng::Task<> inner) -> eng::Task<> {
        Tracker tracker(outerAlive);
        co_await std::move(inner);
        ++count;
    };
    auto watch = awaitInner(blinker.BlinkAsync());
    pump.Frames(3);
    EXPECT_EQ(blinker.blinks, 3);
    object.Destroy();
    pump.Frame();  // the object goes at the end of this frame; its wait was still resumed before that
    // From here on the references to the object and its component must not be used; the checks
    // below read only the local counters and the task.
    pump.Frames(3);
    EXPECT_EQ(alive, 0) << "the component's frame is destroyed, not leaked";
    EXPECT_EQ(outerAlive, 0) << "and so is the coroutine that waited on it";
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(watch.IsCompleted()) << "the awaiting task stays pending for ever";

    // Owner handles of either kind; an owner already gone at the call is dropped at the first check.
    auto& other = eng::SceneObject::Create("other");
    // Taken while the object still exists, and used again below after it has gone.
    eng::Ref<eng::SceneObject> otherRef(other);
    auto byObject = eng::DelayAsync(otherRef, 50);
    auto byComponent =
        eng::WaitUntilAsync(eng::Ref<eng::Component>(&other.AddComponent<eng::Component>()), [] { return false; });
    other.Destroy();
    pump.Frame();
    // The reference now names a destroyed object; the call itself is accepted and the wait goes
    // away at its first check.
    auto afterDeath = eng::NextFrameAsync(otherRef);
    pump.Frames(5);
    EXPECT_FALSE(byObject.IsCompleted());
    EXPECT_FALSE(byComponent.IsCompleted());
    EXPECT_FALSE(afterDeath.IsCompleted());
    // An incomplete task alone could also mean a wait that is still queued; the zero shows that
    // the scheduler has let go of all of them.
    EXPECT_EQ(engine.Service<eng::FrameScheduler>().PendingCount(), 0u);
}

TEST(Frames, WaitsOfAnEngineThatIsDestroyedAreDroppedWithoutResuming) {
    int alive = 0;
    bool resumed = false;
    eng::Task<> held;
    {
        // Declared before the engine and so destroyed after it, which keeps the closure alive
        // while the engine drops the coroutines made from it.
        auto wait = [&](eng::Task<> inner) -> eng::Task<> {
            Tracker tracker(alive);
            co_await std::move(inner);
            resumed = true;
        };
        eng::Engine engine;
        eng::FramePump pump(engine);
        held = wait(eng::DelayAsync(60'000));
        // Nobody keeps this task, so only the pending wait keeps the coroutine going; the engine's
        // end must free its frame too.
        eng::Forget(wait(eng::WaitUntilAsync([] { return false; }, {}, eng::FramePhase::LateUpdate)));
        eng::Forget(wait(eng::WaitWhileAsync([] { return true; }, {}, eng::FramePhase::EndOfFrame)));
        pump.Frame();
        // None of the three waits can be met within one frame, so all their trackers are still
        // alive.
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(held.IsCompleted());
}

TEST(Frames, FixedStepWaitsResumeOncePerFixedStep) {
    eng::Engine engine;
    eng::FramePump pump(engine, 1.0 / 60.0);
    int steps = 0;
    auto body = [&]() -> eng::Task<> {
        for (;;) {
            co_await eng::NextFrameAsync({}, eng::FramePhase::FixedStep);
            EXPECT_TRUE(eng::Time::Current().inFixedStep);
            ++steps;
        }
    };
    auto loop = body();
    // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 20 ms. Some frames
    // therefore run no fixed step, and the loop must not resume in them.
    pump.Frames(60);
    EXPECT_EQ(steps, 50) << "one resumption per fixed step, 50 Hz under 60 fps";
}

}  // namespace
