/*
 * Drives an animator through a popup's states and checks when the coroutine waits on those states
 * complete. Apart from the test of failing calls, each test pumps one frame first, so that the
 * animator stands in its entry state "Hidden", then starts waits, changes parameters and pumps on.
 * A wait only advances while frames are pumped, and its condition is tested in a late step of the
 * frame, after the animators have moved. The tests therefore read the tasks between frames, or
 * from hooks inside one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/AnimatorWaits.h"
#include "engine/tasks/Task.h"
#include "tests/engine/anim/AnimatorTestKit.h"

namespace {

using eng::Animator;
using eng::Task;
using eng::test::StateOf;

// Taking the wait by value keeps it in this coroutine's own frame while it is suspended. The entry
// is pushed only on resumption, so the journal shows the order in which waits resumed, not the
// order in which they began.
Task<> Record(Task<> wait, std::vector<std::string>* journal, std::string entry) {
    co_await std::move(wait);
    journal->push_back(std::move(entry));
}

// Reports through an outside flag that the coroutine frame holding it is gone, which a test has no
// other way to see.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

Task<> Guarded(Task<> wait, bool* resumed, bool* frameDestroyed) {
    // Declared before the wait, so it lives in the suspended frame: dropping the coroutine there
    // runs the destructor without reaching the line that sets resumed.
    FrameGuard guard{frameDestroyed};
    co_await std::move(wait);
    *resumed = true;
}

// Reads a value in the components' late update, just before the late waits are tested.
class LateProbe : public eng::Component {
public:
    std::function<void()> onLate;

protected:
    void OnLateUpdate() override {
        // Calling an empty std::function throws, and the probe gets its callback only after it has
        // been added.
        if (onLate) onLate();
    }
};

class AnimatorWaitsTest : public ::testing::Test, public eng::test::AnimatorFixture {};

TEST_F(AnimatorWaitsTest, WaitForTheCurrentStateEndsAtTheNextLateStepNotAtOnce) {
    auto& animator = Make(PopupController());
    pump.Frame();

    auto task = eng::WaitStateAsync(animator, "Hidden");
    EXPECT_FALSE(task.IsCompleted()) << "never inside the call";
    // Each flag starts at the opposite of what is expected, so a probe that did not run would fail
    // the test too.
    bool atAnimators = true, atLateUpdate = true, atLayout = false;
    auto early = engine.AddHook(eng::FramePhase::Animators, [&] { atAnimators = task.IsCompleted(); });
    auto late = engine.AddHook(eng::FramePhase::Layout, [&] { atLayout = task.IsCompleted(); });
    animator.GetObject().AddComponent<LateProbe>().onLate = [&] { atLateUpdate = task.IsCompleted(); };
    pump.Frame();
    // The hooks refer to locals of this test, while the engine belongs to the fixture and outlives
    // them.
    engine.RemoveHook(early);
    engine.RemoveHook(late);
    EXPECT_FALSE(atAnimators);
    EXPECT_FALSE(atLateUpdate) << "tested after the components' late updates";
    EXPECT_TRUE(atLayout);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AnimatorWaitsTest, WaitForAStateEndsInTheFrameTheAnimatorReachesIt) {
    auto& animator = Make(PopupController());
    pump.Frame();
    auto byName = eng::WaitStateAsync(animator, "Visible");
    // The hash covers the full path with the layer's name, whereas the wait above uses the state's
    // short name; both must find the same state.
    auto byPath = eng::WaitStateAsync(animator, Animator::StringToHash("Base Layer.Visible"));
    pump.Frames(3);
    EXPECT_FALSE(byName.IsCompleted());
    animator.SetBool("Visible", true);
    // One frame is enough: the transition depends on the bool alone, and the waits are tested
    // after the animator has taken it.
    pump.Frame();
    EXPECT_TRUE(byName.IsCompletedSuccessfully());
    EXPECT_TRUE(byPath.IsCompletedSuccessfully());
}

TEST_F(AnimatorWaitsTest, EnterNeedsTheStateToBeEnteredAfterTheWaitBegan) {
    auto& animator = Make(PopupController());
    pump.Frame();
    // Starts while "Hidden" is current, so it can end only after a round trip through "Visible".
    auto reenter = eng::WaitStateEnterAsync(animator, "Hidden");
    auto enter = eng::WaitStateEnterAsync(animator, "Visible");
    pump.Frames(2);
    EXPECT_FALSE(reenter.IsCompleted()) << "being current already is not entering";

    animator.SetBool("Visible", true);
    pump.Frame();
    EXPECT_TRUE(enter.IsCompleted());
    EXPECT_FALSE(reenter.IsCompleted());
    animator.SetBool("Visible", false);
    pump.Frame();
    EXPECT_TRUE(reenter.IsCompletedSuccessfully()) << "left and entered again";
}

TEST_F(AnimatorWaitsTest, FinishNeedsTheStateToHaveBeenCurrentAndThenLeft) {
    auto& animator = Make(PopupController());
    pump.Frame();
    auto hiddenFinished = eng::WaitStateFinishAsync(animator, "Hidden");
    auto runFinished = eng::WaitStateFinishAsync(animator, "Run");
    pump.Frame();
    EXPECT_FALSE(hiddenFinished.IsCompleted());

    // Goes Hidden, Visible, Hidden, Visible, Hidden: the first step already ends the wait on
    // "Hidden", and the last leaves the animator where the trigger part below begins.
    for (bool visible : {true, false, true, false}) {
        animator.SetBool("Visible", visible);
        pump.Frame();
    }
    EXPECT_TRUE(hiddenFinished.IsCompletedSuccessfully()) << "current when the wait began, then left";
    EXPECT_FALSE(runFinished.IsCompleted()) << "never entered: other states coming and going do not count";

    animator.SetTrigger("Run");
    pump.Frame();
    ASSERT_EQ(StateOf(animator), "Run");
    // "Run" lasts 0.25 s, which is 16 frames of 1/64 s. After 15 frames the state is at 15/64 s,
    // just short of its end; the next frame reaches exit time 1 exactly.
    pump.Frames(15);
    EXPECT_FALSE(runFinished.IsCompleted());
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");
    EXPECT_TRUE(runFinished.IsCompletedSuccessfully());
}

TEST_F(AnimatorWaitsTest, WaitsThatHoldInOneFrameResumeLastAddedFirst) {
    auto& first = Make(PopupController(), "first");
    auto& second = Make(PopupController(), "second");
    pump.Frame();
    std::vector<std::string> journal;
    auto a = Record(eng::WaitStateAsync(first, "Visible"), &journal, "a");
    auto b = Record(eng::WaitStateFinishAsync(second, "Visible"), &journal, "b");  // not yet
    auto c = Record(eng::WaitStateEnterAsync(first, "Visible"), &journal, "c");
    // The second animator is already in "Hidden", so this wait holds at the first late step,
    // together with the two on the first animator.
    auto d = Record(eng::WaitStateAsync(second, "Hidden"), &journal, "d");
    first.SetBool("Visible", true);
    pump.Frame();
    // The waits were added as a, b, c, d. Taken from the back, with b not yet satisfied, that
    // gives d, c, a, and b stays as the one pending wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"d", "c", "a"}));
    EXPECT_FALSE(b.IsCompleted());
    EXPECT_EQ(eng::AnimatorSystem::Current().PendingWaitCount(), 1u);
}

TEST_F(AnimatorWaitsTest, SetTriggerAsyncEndsWhenTheTriggeredStateIsOver) {
    auto& animator = Make(PopupController());
    pump.Frame();
    // The trigger is set inside the call, but the wait must not take the end of "Hidden" for the
    // end of the triggered state.
    auto task = eng::SetTriggerAsync(animator, "Run");
    EXPECT_TRUE(animator.IsTriggerSet("Run"));
    pump.Frame();
    ASSERT_EQ(StateOf(animator), "Run") << "the state before the trigger was left in the very first frame";
    pump.Frames(15);
    EXPECT_FALSE(task.IsCompleted());
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AnimatorWaitsTest, WaitsPauseWhileTheObjectIsInactiveAndAreDroppedWhenItIsGone) {
    auto& animator = Make(PopupController());
    pump.Frame();
    animator.GetObject().SetActive(false);
    // "Hidden" was current before the object was switched off, so only the inactivity holds this
    // wait back.
    auto paused = eng::WaitStateAsync(animator, "Hidden");
    pump.Frames(3);
    EXPECT_FALSE(paused.IsCompleted());
    animator.GetObject().SetActive(true);
    pump.Frame();
    EXPECT_TRUE(paused.IsCompletedSuccessfully());

    bool resumed = false, frameDestroyed = false;
    // Nothing sets the bool, so "Visible" is not reached and only the destruction of the object
    // can remove this wait.
    auto task = Guarded(eng::WaitStateAsync(animator, "Visible"), &resumed, &frameDestroyed);
    animator.GetObject().Destroy();
    pump.Frames(3);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(frameDestroyed) << "the waiting coroutine is dropped, not kept for ever";
    // Being dropped is neither success nor failure: whoever still holds the task sees it
    // unfinished.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(eng::AnimatorSystem::Current().PendingWaitCount(), 0u);
}

TEST_F(AnimatorWaitsTest, AWaitThatCanNeverEndFailsAtOnceWithAClearMessage) {
    auto& animator = Make(PopupController(), "popup");
    // With no controller there are no states at all, so a wait on it must fail like one on an
    // unknown name.
    auto& bare = eng::SceneObject::Create("bare").AddComponent<Animator>();
    struct Case {
        // Kept as a function so that the wait begins inside the loop, where its task is checked
        // before any frame is pumped.
        std::function<Task<>()> start;
        std::string message;
    } cases[] = {
        {[&] { return eng::WaitStateAsync(animator, "Visibel"); }, "The animator of 'popup' has no state \"Visibel\"."},
        {[&] { return eng::WaitStateEnterAsync(animator, 12345u); },
         "The animator of 'popup' has no state with hash 12345."},
        {[&] { return eng::WaitStateFinishAsync(animator, "Visible", 1); }, "The animator of 'popup' has no layer 1."},
        {[&] { return eng::SetTriggerAsync(animator, "Visible"); },
         "The animator of 'popup' has no trigger \"Visible\"."},
        {[&] { return eng::WaitStateAsync(bare, "Hidden"); }, "The animator of 'bare' has no state \"Hidden\"."},
    };
    for (auto& c : cases) {
        auto task = c.start();
        ASSERT_TRUE(task.IsFaulted()) << c.message;
        try {
            // Rethrows the stored exception. Only std::invalid_argument is caught, so a fault of
            // another type would escape and fail the test.
            task.GetResult();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_FALSE(animator.IsTriggerSet("Run"));
    EXPECT_EQ(eng::AnimatorSystem::Current().PendingWaitCount(), 0u);
}

}  // namespace
