/*
 * Steps a three-state animator through fixed frames and checks when the tasks returned by the
 * state waits complete, fault or stay pending. A test starts a wait, changes a parameter and pumps
 * frames, then reads the task's status, so the outcome depends on frame counts and not on real
 * time. Waits are started only after the rig has made its animator, which by then has run one
 * frame and stands in "Hidden".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/animations/AnimatorExtension.h"
#include "framework/animations/AnimatorTaskProxy.h"
#include "tests/framework/AnimatorRig.h"

using ::testing::ElementsAre;

namespace {

using carrom::AnimatorExtension;

// A faulted task rethrows its stored exception from GetResult, which is how the message is read. A
// task that succeeded gives "no error", so a missing fault shows up as a plain text mismatch.
std::string ErrorOf(const eng::Task<>& task) {
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// The wait and the name are taken by value, so the coroutine frame owns them across the
// suspension. The order list is only referenced and has to outlive the wait.
eng::Task<> Note(eng::Task<> wait, std::vector<std::string>& order, std::string name) {
    co_await std::move(wait);
    order.push_back(std::move(name));
}

struct AnimatorExtensionTest : ::testing::Test {
    animtest::AnimatorRig rig;
    // Must stay below rig: members are initialised in declaration order, and this one calls
    // rig.Make().
    eng::Animator& animator = rig.Make();
};

TEST_F(AnimatorExtensionTest, AWaitForTheCurrentStateEndsAtTheNextLateStepNotAtOnce) {
    auto byName = AnimatorExtension::WaitStateAsync(animator, "Hidden", 0);
    auto byPath = AnimatorExtension::WaitStateAsync(animator, eng::Animator::StringToHash("Base Layer.Hidden"), 0);
    EXPECT_FALSE(byName.IsCompleted());
    rig.pump.Frame();
    EXPECT_TRUE(byName.IsCompletedSuccessfully());
    EXPECT_TRUE(byPath.IsCompletedSuccessfully()) << "a state may be named by its full path";
}

TEST_F(AnimatorExtensionTest, WaitingToEnterTheCurrentStateNeedsALeaveAndAReturn) {
    auto enter = AnimatorExtension::WaitStateEnterAsync(animator, "Hidden", 0);
    // Half a second is 32 frames of 1/64 s, four times the crossfade of 0.125 s, so each switch
    // has settled before the next check.
    rig.Seconds(0.5);
    EXPECT_FALSE(enter.IsCompleted());
    animator.SetBool("Visible", true);
    rig.Seconds(0.5);
    EXPECT_FALSE(enter.IsCompleted());
    animator.SetBool("Visible", false);
    rig.Seconds(0.5);
    EXPECT_TRUE(enter.IsCompletedSuccessfully());
}

TEST_F(AnimatorExtensionTest, AFinishWaitForAStateNeverEnteredDoesNotEnd) {
    auto finish = AnimatorExtension::WaitStateFinishAsync(animator, "Run", 0);
    for (int i = 0; i < 4; ++i) {
        // Sets true, false, true, false: two round trips between "Hidden" and "Visible". The
        // trigger "Run" is never set, so the awaited state is never entered.
        animator.SetBool("Visible", i % 2 == 0);
        rig.Seconds(0.5);
    }
    EXPECT_FALSE(finish.IsCompleted());
}

TEST_F(AnimatorExtensionTest, AStateLeftBeforeTheFirstLateStepStillCountsAsFinished) {
    auto& instant = rig.Make("instant", 0);
    // The parameter is set but no frame has evaluated it, so "Hidden" is still current when the
    // wait starts. With a crossfade of 0 the next frame leaves it completely before the late step.
    instant.SetBool("Visible", true);
    auto finish = AnimatorExtension::WaitStateFinishAsync(instant, "Hidden", 0);
    rig.pump.Frame();
    EXPECT_EQ(animtest::StateOf(instant), "Visible");
    EXPECT_TRUE(finish.IsCompletedSuccessfully());
}

TEST_F(AnimatorExtensionTest, WaitsThatHoldTogetherResumeNewestFirst) {
    std::vector<std::string> order;
    eng::Forget(Note(AnimatorExtension::WaitStateAsync(animator, "Visible", 0), order, "first"));
    eng::Forget(Note(AnimatorExtension::WaitStateAsync(animator, "Visible", 0), order, "second"));
    eng::Forget(Note(AnimatorExtension::WaitStateAsync(animator, "Hidden", 0), order, "hidden"));
    rig.pump.Frame();
    // "Hidden" already holds, so the wait started last resumes alone. The two for "Visible" stay
    // pending and later end together, in reverse of their start.
    EXPECT_THAT(order, ElementsAre("hidden"));
    animator.SetBool("Visible", true);
    rig.Seconds(0.5);
    EXPECT_THAT(order, ElementsAre("hidden", "second", "first"));
}

TEST_F(AnimatorExtensionTest, TheProxyRestsWithoutWaitsAndWakesForANewOne) {
    auto wait = AnimatorExtension::WaitStateAsync(animator, "Hidden", 0);
    // The rig adds no proxy, so finding one here means that starting the wait attached it.
    auto* proxy = animator.GetObject().GetComponent<carrom::AnimatorTaskProxy>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->Enabled());
    rig.pump.Frame();
    EXPECT_FALSE(proxy->Enabled());
    EXPECT_EQ(proxy->PendingCount(), 0u);

    auto again = AnimatorExtension::WaitStateAsync(animator, "Hidden", 0);
    EXPECT_TRUE(proxy->Enabled());
    EXPECT_EQ(animator.GetObject().GetComponent<carrom::AnimatorTaskProxy>(), proxy) << "one proxy per animator";
    rig.pump.Frame();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(AnimatorExtensionTest, ATriggerWaitEndsWhenTheTriggeredStateIsOver) {
    auto run = AnimatorExtension::SetTriggerAsync(animator, "Run", 0);
    rig.pump.Frame();
    EXPECT_EQ(animtest::StateOf(animator), "Run");
    EXPECT_FALSE(run.IsCompleted());
    // 0.9 s rounds to 58 frames; with the one before that makes 59, short of the 64 that "Run"
    // lasts. The 13 frames of the next step bring it to 72, past the end.
    rig.Seconds(0.9);
    EXPECT_FALSE(run.IsCompleted());
    rig.Seconds(0.2);
    EXPECT_EQ(animtest::StateOf(animator), "Hidden");
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

// No frame is pumped in this test, so a fault can only come from checks made within the call
// itself.
TEST_F(AnimatorExtensionTest, WaitsThatCouldNeverEndFailAtOnce) {
    struct Case {
        eng::Task<> wait;
        std::string message;
    } cases[] = {
        {AnimatorExtension::WaitStateAsync(animator, "Shown", 0), "The animator of 'view' has no state \"Shown\"."},
        {AnimatorExtension::WaitStateEnterAsync(animator, 12345u, 0),
         "The animator of 'view' has no state with hash 12345."},
        {AnimatorExtension::WaitStateFinishAsync(animator, "Visible", 1), "The animator of 'view' has no layer 1."},
        {AnimatorExtension::SetTriggerAsync(animator, "Visible", 0),
         "The animator of 'view' has no trigger \"Visible\"."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.wait.IsFaulted()) << c.message;
        EXPECT_EQ(ErrorOf(c.wait), c.message);
    }
    auto& bare = eng::SceneObject::Create("bare").AddComponent<eng::Animator>();
    EXPECT_TRUE(AnimatorExtension::WaitStateAsync(bare, "Hidden", 0).IsFaulted()) << "an animator without states";
}

TEST_F(AnimatorExtensionTest, AWaitWhoseObjectIsDestroyedNeverEnds) {
    bool resumed = false;
    // The lambda captures nothing and gets its data as parameters, because a coroutine's captures
    // live in the closure object while parameters are kept in its frame.
    auto waiter = [](eng::Task<> wait, bool& flag) -> eng::Task<> {
        co_await std::move(wait);
        flag = true;
    };
    auto pending = waiter(AnimatorExtension::WaitStateAsync(animator, "Visible", 0), resumed);
    animator.GetObject().Destroy();
    rig.Seconds(0.5);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(pending.IsCompleted());
}

}  // namespace
