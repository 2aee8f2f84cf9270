/*
 * Checks how several tasks are combined into one and what happens to failures nobody awaits.
 * Completion sources let a test end each task by hand, in an order of its choosing, and look at
 * the combined task between the steps. WhenAny is settled by one task, WhenAll waits for all of
 * them, and Forget drops the result but sends failures to the log. One test uses real frame waits,
 * which need an engine and a pump.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WhenAll.h"

namespace {

auto Error(const char* text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

TEST(WhenAny, ExaminesTasksThatHaveAlreadyEndedInArgumentOrder) {
    eng::CompletionSource<> pending;
    // The first task in argument order that has ended decides, even if it failed: a cancelled task
    // before a successful one gives "cancel", while a pending one is passed over.
    struct Case {
        eng::TaskStatus first, second;
        const char* expect;  // "0", "1", "fault", "cancel"
    } cases[] = {
        {eng::TaskStatus::Succeeded, eng::TaskStatus::Succeeded, "0"},
        {eng::TaskStatus::Pending, eng::TaskStatus::Succeeded, "1"},
        {eng::TaskStatus::Succeeded, eng::TaskStatus::Canceled, "0"},
        {eng::TaskStatus::Canceled, eng::TaskStatus::Succeeded, "cancel"},
        {eng::TaskStatus::Faulted, eng::TaskStatus::Succeeded, "fault"},
        {eng::TaskStatus::Pending, eng::TaskStatus::Faulted, "fault"},
    };
    // Builds a task already in the wanted state; pending ones all come from the shared source
    // above, which is completed at the end of the test.
    auto make = [&](eng::TaskStatus status) {
        switch (status) {
            case eng::TaskStatus::Succeeded:
                return eng::Task<>::CompletedTask();
            case eng::TaskStatus::Canceled:
                return eng::Task<>::FromCanceled();
            case eng::TaskStatus::Faulted:
                return eng::Task<>::FromException(Error("lost"));
            default:
                return pending.Task();
        }
    };
    for (auto& c : cases) {
        auto a = make(c.first);
        auto b = make(c.second);
        auto race = eng::WhenAny(a, b);
        ASSERT_TRUE(race.IsCompleted()) << c.expect;
        // GetResult gives the winner's index, and is called only after cancellation and failure
        // are ruled out, because it raises on those.
        std::string got = race.IsCanceled() ? "cancel" : race.IsFaulted() ? "fault" : std::to_string(race.GetResult());
        EXPECT_EQ(got, c.expect);
        (void)race.Exception();
    }
    pending.TrySetResult();
}

TEST(WhenAny, TheFirstTaskToEndDecidesAndTheLoserRunsOn) {
    eng::CompletionSource<int> slow;
    eng::CompletionSource<> fast;
    // Kept in a variable so that its value can be read after the race; WhenAny must leave the
    // caller's task usable.
    auto slowTask = slow.Task();
    auto race = eng::WhenAny(slowTask, fast.Task());
    EXPECT_FALSE(race.IsCompleted());
    fast.TrySetResult();
    ASSERT_TRUE(race.IsCompleted());
    // The result is the position among the arguments, and the fast task stands at position 1.
    EXPECT_EQ(race.GetResult(), 1u);
    slow.TrySetResult(3);
    EXPECT_EQ(slowTask.GetResult(), 3) << "the loser can still be read";

    eng::CompletionSource<> first;
    eng::CompletionSource<> second;
    auto failing = eng::WhenAny(first.Task(), second.Task());
    second.TrySetCanceled();
    EXPECT_TRUE(failing.IsCanceled()) << "a cancellation before any winner cancels the race";
}

TEST(WhenAll, WaitsForEveryTaskAndReportsTheFirstFailureInArgumentOrder) {
    eng::LogCapture log;
    eng::CompletionSource<int> a;
    eng::CompletionSource<> b;
    // The two tasks have different result types, int and none, and are ended in the reverse of
    // their order.
    auto all = eng::WhenAll(a.Task(), b.Task());
    b.TrySetResult();
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    EXPECT_TRUE(all.IsCompletedSuccessfully());

    {
        eng::CompletionSource<> x, y, z;
        std::vector<eng::Task<>> tasks;
        tasks.push_back(x.Task());
        tasks.push_back(y.Task());
        tasks.push_back(z.Task());
        auto mixed = eng::WhenAll(tasks);
        z.TrySetException(Error("third"));
        x.TrySetCanceled();
        EXPECT_FALSE(mixed.IsCompleted()) << "a failure does not end the wait early";
        y.TrySetException(Error("second"));
        // They ended in the order third, first, second, as exception, cancellation, exception. The
        // result is "second": the first failure by position wins, not by time, and an exception
        // goes before a cancellation.
        ASSERT_TRUE(mixed.IsFaulted());
        try {
            mixed.GetResult();
            FAIL() << "a faulted WhenAll raises";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "second");
        }
    }
    // Checked after the block, when the tasks are destroyed and a failure nobody had read could
    // have been reported.
    EXPECT_EQ(log.Count(eng::LogLevel::Fatal), 0u) << "the failure behind the first is not reported as unobserved";

    auto onlyCanceled = eng::WhenAll(eng::Task<>::CompletedTask(), eng::Task<>::FromCanceled());
    EXPECT_TRUE(onlyCanceled.IsCanceled());
    // With nothing to wait for, the combined task is complete from the start.
    EXPECT_TRUE(eng::WhenAll(std::vector<eng::Task<>>{}).IsCompletedSuccessfully());
}

TEST(WhenAll, CombinesFrameWaits) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto all = eng::WhenAll(eng::DelayAsync(50), eng::NextFrameAsync());
    // Two frames are enough for the wait for the next frame but not for the 50 ms delay, so the
    // longer wait decides; the third frame ends it.
    pump.Frames(2);
    EXPECT_FALSE(all.IsCompleted());
    pump.Frame();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

// Both parameters are taken by value, because the coroutine keeps running after its caller's
// arguments are gone.
eng::Task<> FailLaterAsync(eng::Task<> wait, std::exception_ptr error) {
    co_await std::move(wait);
    std::rethrow_exception(error);
}

TEST(Forget, LogsFailuresAsExceptionsAndKeepsCancellationsQuiet) {
    eng::LogCapture log;
    eng::CompletionSource<> gate;
    eng::Forget(FailLaterAsync(gate.Task(), Error("turn routine failed")));
    // Ends by throwing the cancellation exception, which must count as a cancellation and not as a
    // failure.
    eng::Forget(FailLaterAsync(gate.Task(), std::make_exception_ptr(eng::OperationCanceledException())));
    eng::Forget(eng::Task<>::FromException(Error("failed before forget")));
    eng::Forget(eng::Task<>::FromCanceled());
    // The gate is still closed, so only the task that had failed before it was forgotten has been
    // logged.
    EXPECT_EQ(log.Count(eng::LogLevel::Fatal), 1u);
    // Resumes both waiting routines: one fails and adds the second log line, the other is
    // cancelled and adds none.
    gate.TrySetResult();
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "turn routine failed"));
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "failed before forget"));
    EXPECT_EQ(log.Count(eng::LogLevel::Fatal), 2u) << "each failure once; cancellations not at all";
}

}  // namespace
