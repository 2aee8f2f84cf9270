/*
 * Checks the life of a task: it starts running in the call, suspends at a pending wait, and ends
 * with a result, a failure or a cancellation. Small coroutines wait on a task passed in, mostly
 * from a completion source used as a gate, so a test decides when they go on. The outcome is then
 * read from the returned task, from a coroutine that awaits it, or from the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"

namespace {

using Steps = std::vector<std::string>;

// "start" shows that the body was entered; "end" follows only if the wait ended successfully,
// since a failure or cancellation leaves at the co_await.
eng::Task<> RecordAsync(Steps& steps, eng::Task<> wait) {
    steps.push_back("start");
    co_await std::move(wait);
    steps.push_back("end");
}

eng::Task<int> DoubleAsync(eng::Task<int> value) {
    co_return 2 * co_await std::move(value);
}

// The wait decides when the error is raised: with a completed task already during the call, with a
// gate only once the gate opens.
eng::Task<> ThrowAsync(eng::Task<> wait, std::exception_ptr error) {
    co_await std::move(wait);
    std::rethrow_exception(error);
}

TEST(Task, RunsAtOnceUpToItsFirstPendingWait) {
    Steps steps;
    eng::CompletionSource<> gate;
    auto task = RecordAsync(steps, gate.Task());
    EXPECT_EQ(steps, Steps{"start"});
    EXPECT_FALSE(task.IsCompleted());
    gate.TrySetResult();
    EXPECT_EQ(steps, (Steps{"start", "end"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(Task, AwaitingAnEndedTaskGoesOnWithoutSuspending) {
    Steps steps;
    auto task = RecordAsync(steps, eng::Task<>::CompletedTask());
    EXPECT_EQ(steps, (Steps{"start", "end"}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(DoubleAsync(eng::Task<int>::FromResult(21)).GetResult(), 42);
}

TEST(Task, ResultsAndErrorsReachTheAwaiter) {
    eng::CompletionSource<int> value;
    auto doubled = DoubleAsync(value.Task());
    value.TrySetResult(5);
    EXPECT_EQ(doubled.GetResult(), 10);

    eng::CompletionSource<int> failing;
    auto failed = DoubleAsync(failing.Task());
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
}

TEST(Task, EndingByCancellationMakesItCanceledAndAwaitingRethrows) {
    eng::CancellationTokenSource source;
    source.Cancel();
    eng::CompletionSource<> gate;
    // The type of the exception decides the outcome: the same coroutine ends faulted with another
    // error, but canceled with this one.
    auto canceled = ThrowAsync(gate.Task(), std::make_exception_ptr(eng::OperationCanceledException(source.Token())));
    gate.TrySetResult();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_TRUE(canceled.IsCompleted());
    EXPECT_FALSE(canceled.IsFaulted());
    try {
        canceled.GetResult();
        FAIL() << "a canceled task raises when its result is read";
    } catch (const eng::OperationCanceledException& e) {
        EXPECT_TRUE(e.Token() == source.Token()) << "the error carries the token";
    }

    // The cancellation reaches a coroutine that awaits the canceled one, which ends canceled in turn.
    Steps steps;
    // Moving hands the canceled task over to the coroutine, so it must not be read here
    // afterwards.
    auto outer = RecordAsync(steps, std::move(canceled));
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_EQ(steps, Steps{"start"});
}

TEST(Task, ThrowingBeforeTheFirstWaitFaultsTheTaskInsteadOfTheCaller) {
    auto task = ThrowAsync(eng::Task<>::CompletedTask(), std::make_exception_ptr(std::logic_error("early")));
    EXPECT_TRUE(task.IsFaulted());
    // The caller got a task back although the body threw during the call; the error waits inside
    // the task.
    EXPECT_THROW(std::rethrow_exception(task.Exception()), std::logic_error);
}

TEST(Task, PendingAndEmptyTasksRefuseTheirResult) {
    eng::CompletionSource<int> never;
    auto pending = DoubleAsync(never.Task());
    EXPECT_THROW(pending.GetResult(), std::logic_error);
    // Lets the suspended coroutine run to its end before the test leaves.
    never.TrySetResult(1);

    // A default-constructed task has no coroutine behind it. It never counts as completed, and
    // reading it raises like reading a pending one.
    eng::Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsCompleted());
    EXPECT_THROW(empty.GetResult(), std::logic_error);
}

struct Tracker {
    explicit Tracker(int& count) : alive(count) { ++alive; }
    ~Tracker() { --alive; }
    int& alive;
};

// The tracker lives in the coroutine frame, so the count stays at 1 for as long as the frame
// exists, whoever holds the task.
eng::Task<int> HoldAsync(int& alive, eng::Task<int> wait) {
    Tracker tracker(alive);
    int value = co_await std::move(wait);
    co_return value + 1;
}

TEST(Task, ADetachedFrameRunsToItsEndAndFreesItself) {
    int alive = 0;
    eng::CompletionSource<int> gate;
    { auto task = HoldAsync(alive, gate.Task()); }
    EXPECT_EQ(alive, 1) << "destroying the Task object does not stop the coroutine";
    gate.TrySetResult(1);
    EXPECT_EQ(alive, 0);
}

TEST(Task, MoveOnlyResultsMoveOutOfAConsumedTask) {
    auto make = []() -> eng::Task<std::unique_ptr<int>> { co_return std::make_unique<int>(7); };
    auto consume = [&]() -> eng::Task<int> {
        // A unique_ptr cannot be copied, so this compiles and yields 7 only if awaiting the
        // temporary task moves the result out.
        std::unique_ptr<int> value = co_await make();
        co_return *value;
    };
    EXPECT_EQ(consume().GetResult(), 7);
}

TEST(Task, AFailureThatNobodyObservesIsLoggedWhenTheTaskGoes) {
    // Must exist before the failed task is destroyed, because that is the moment the message is
    // written.
    eng::LogCapture log;
    eng::CompletionSource<> gate;
    {
        auto task = ThrowAsync(gate.Task(), std::make_exception_ptr(std::runtime_error("unobserved boom")));
        gate.TrySetResult();
        // Asking for the state does not count as observing the failure; the message is still
        // expected below.
        EXPECT_TRUE(task.IsFaulted());
    }
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "unobserved boom"));

    // Removes the first failure's message, so that the count below speaks only for the second
    // task.
    log.Clear();
    {
        auto task = ThrowAsync(eng::Task<>::CompletedTask(), std::make_exception_ptr(std::runtime_error("seen")));
        // Reading the result raises the error here and thereby marks it as observed.
        EXPECT_THROW(task.GetResult(), std::runtime_error);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Fatal), 0u) << "an observed failure is not logged again";
}

}  // namespace
