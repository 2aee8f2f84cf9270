/*
 * Checks a completion source as the shared end of several coroutines. Each test starts coroutines
 * that suspend on tasks taken from one source, then ends that source or destroys it. What the
 * coroutines append to a shared step list, together with the state of their own tasks, shows when
 * and in which order they went on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"

namespace {

using Steps = std::vector<std::string>;

// Records the value only if the wait yields one; a canceled or failed wait leaves through the
// co_await and ends the returned task the same way. The list is held by reference and must outlive
// the coroutine.
eng::Task<> WaitAsync(Steps& steps, std::string name, eng::Task<int> wait) {
    int value = co_await std::move(wait);
    steps.push_back(name + "=" + std::to_string(value));
}

TEST(CompletionSource, ResumesEveryAwaiterInsideTheCompletingCallInWaitingOrder) {
    Steps steps;
    eng::CompletionSource<int> source;
    auto a = WaitAsync(steps, "a", source.Task());
    auto b = WaitAsync(steps, "b", source.Task());
    auto c = WaitAsync(steps, "c", source.Task());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(source.TrySetResult(4));
    // This marker comes after the three values only if they were recorded before TrySetResult
    // returned.
    steps.push_back("after set");
    EXPECT_EQ(steps, (Steps{"a=4", "b=4", "c=4", "after set"}));
}

TEST(CompletionSource, ReplaysItsOutcomeToLateAwaitersAndIgnoresLaterEnds) {
    Steps steps;
    eng::CompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    // SetResult raises where TrySetResult merely returns false.
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    auto late = WaitAsync(steps, "late", source.Task());
    EXPECT_EQ(steps, Steps{"late=1"});
    EXPECT_EQ(source.Task().GetResult(), 1) << "every consumer reads the same result";
    EXPECT_EQ(source.Task().GetResult(), 1);
}

TEST(CompletionSource, CancelAndFailReachEveryAwaiter) {
    eng::CompletionSource<int> canceled;
    Steps steps;
    auto a = WaitAsync(steps, "a", canceled.Task());
    auto b = WaitAsync(steps, "b", canceled.Task());
    canceled.TrySetCanceled();
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_THROW(canceled.Task().GetResult(), eng::OperationCanceledException);

    eng::CompletionSource<> failed;
    auto waiter = [](eng::Task<> t) -> eng::Task<> { co_await std::move(t); };
    auto c = waiter(failed.Task());
    auto d = waiter(failed.Task());
    failed.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(c.IsFaulted());
    EXPECT_TRUE(d.IsFaulted());
    EXPECT_THROW(c.GetResult(), std::runtime_error);
    EXPECT_THROW(d.GetResult(), std::runtime_error);
}

TEST(CompletionSource, AnAwaiterThatEndsTheSourceAgainDoesNotDisturbTheOthers) {
    Steps steps;
    eng::CompletionSource<int> source;
    // The captures live in the closure, not in the coroutine frame, so body must exist for as long
    // as the coroutine can resume.
    auto body = [&]() -> eng::Task<> {
        int v = co_await source.Task();
        steps.push_back("first " + std::to_string(v));
        // The source already holds 5, so 9 is refused and the second awaiter still reads 5.
        steps.push_back(source.TrySetResult(9) ? "set again" : "refused");
    };
    auto first = body();
    auto second = WaitAsync(steps, "second", source.Task());
    source.TrySetResult(5);
    EXPECT_EQ(steps, (Steps{"first 5", "refused", "second=5"}));
}

// As a local of a coroutine it counts living coroutine frames: up when the body starts, down when
// the frame ends or is destroyed.
struct Tracker {
    explicit Tracker(int& count) : alive(count) { ++alive; }
    ~Tracker() { --alive; }
    int& alive;
};

TEST(CompletionSource, WaitersOfASourceThatCanNeverEndAreDroppedWithoutResuming) {
    int alive = 0;
    bool resumed = false;
    auto body = [&](eng::Task<> wait) -> eng::Task<> {
        Tracker tracker(alive);
        co_await std::move(wait);
        resumed = true;
    };
    auto outer = [&](eng::Task<> inner) -> eng::Task<> {
        Tracker tracker(alive);
        co_await std::move(inner);
        resumed = true;
    };
    // Declared outside the block so that the task outlives the source it depends on.
    eng::Task<> held;
    {
        eng::CompletionSource<> source;
        // Builds a chain: outer waits on body, and body waits on the source. Losing the source
        // must therefore take down both frames, bringing the count from 2 to 0.
        held = outer(body(source.Task()));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0) << "both frames are destroyed once nobody can end the source";
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(held.IsCompleted()) << "a task held elsewhere stays pending for ever";
    auto late = outer(std::move(held));
    EXPECT_EQ(alive, 0) << "awaiting a dropped task drops the awaiter at once";
}

}  // namespace
