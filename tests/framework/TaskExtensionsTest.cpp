/*
 * Checks the wrappers that decide what a caller sees when a task is cancelled, fails or is
 * overtaken by a token. SafeAsync turns a task's own cancellation into a normal end.
 * WithFastCancellation and WithFastCancellationSafe race a task against a token: the first ends as
 * cancelled when the token wins, the second ends normally, with a cancel value where there is a
 * result. In both the losing task runs on, so the tests also follow what becomes of it. The last
 * two tests cover a task that ends only with its token, and Operation.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/Operation.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/extras/TaskUtils.h"

using carrom::TaskExtensions;

namespace {

enum class Side { None, Player, Opponent };

// Ends in the next frame and records that it got there. The flag is held by reference, so it must
// outlive the task even when its wrapper has already ended.
eng::Task<int> AfterOneFrameAsync(bool& finished, int result) {
    co_await eng::NextFrameAsync();
    finished = true;
    co_return result;
}

// Packs an error for SetException or FromException without throwing it here.
std::exception_ptr Failure(const char* text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

class TaskExtensionsTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::FramePump pump{engine};
};

TEST_F(TaskExtensionsTest, SafeSwallowsOnlyTheCancellation) {
    eng::CompletionSource<> cancelled;
    auto quiet = TaskExtensions::SafeAsync(cancelled.Task());
    cancelled.SetCanceled();
    EXPECT_TRUE(quiet.IsCompletedSuccessfully());

    // An error other than a cancellation passes through and is thrown again on reading the result.
    eng::CompletionSource<> failing;
    auto loud = TaskExtensions::SafeAsync(failing.Task());
    failing.SetException(Failure("boom"));
    EXPECT_TRUE(loud.IsFaulted());
    EXPECT_THROW(loud.GetResult(), std::runtime_error);
}

TEST_F(TaskExtensionsTest, SafeWithValueGivesTheResultOrTheCancelValue) {
    EXPECT_EQ(TaskExtensions::SafeAsync(eng::Task<int>::FromResult(7), 0).GetResult(), 7);
    EXPECT_EQ(TaskExtensions::SafeAsync(eng::Task<int>::FromCanceled(), 0).GetResult(), 0);
    // The cancel value may be of a type other than a number, here an enum.
    EXPECT_EQ(TaskExtensions::SafeAsync(eng::Task<Side>::FromCanceled(), Side::None).GetResult(), Side::None);
    auto failed = TaskExtensions::SafeAsync(eng::Task<int>::FromException(Failure("bad")), 0);
    EXPECT_THROW(failed.GetResult(), std::runtime_error);

    // A reference result with an empty cancel value.
    auto none = TaskExtensions::SafeAsync(eng::Task<std::shared_ptr<int>>::FromCanceled(), nullptr);
    EXPECT_EQ(none.GetResult(), nullptr);
}

TEST_F(TaskExtensionsTest, RaisingFormThrowsTheMomentTheTokenFiresAndTheTaskRunsOn) {
    eng::CancellationTokenSource cts;
    bool innerFinished = false;
    auto wrapped = TaskExtensions::WithFastCancellation(AfterOneFrameAsync(innerFinished, 3), cts.Token());
    EXPECT_FALSE(wrapped.IsCompleted());

    cts.Cancel();
    EXPECT_TRUE(wrapped.IsCanceled());  // inside Cancel, not at the next frame
    EXPECT_THROW(wrapped.GetResult(), eng::OperationCanceledException);

    // The token ended only the wrapper; the task itself was never told and finishes in its frame.
    pump.Frame();
    EXPECT_TRUE(innerFinished);
}

TEST_F(TaskExtensionsTest, RaisingFormWithoutResultAndTheTaskOwnOutcomes) {
    eng::CancellationTokenSource cts;
    eng::CompletionSource<> inner;
    auto wrapped = TaskExtensions::WithFastCancellation(inner.Task(), cts.Token());
    // The task ends before the token fires, so its error, and not a cancellation, becomes the
    // wrapper's outcome.
    inner.SetException(Failure("inner failed"));
    ASSERT_TRUE(wrapped.IsFaulted());
    EXPECT_THROW(wrapped.GetResult(), std::runtime_error);

    cts.Cancel();  // after the end: no effect
    EXPECT_TRUE(wrapped.IsFaulted());
}

// The token has fired before the call, so the wrapper is complete on return although the task is
// still pending.
TEST_F(TaskExtensionsTest, QuietFormWithFiredTokenReturnsCancelValueAndLogsTheLateFailure) {
    eng::LogCapture log;
    eng::CompletionSource<int> inner;
    auto wrapped = TaskExtensions::WithFastCancellationSafe(inner.Task(), eng::CancellationToken::Canceled(), -1);
    ASSERT_TRUE(wrapped.IsCompletedSuccessfully());
    EXPECT_EQ(wrapped.GetResult(), -1);

    // Nobody awaits the task any more, so its failure would go unnoticed if it were not logged.
    inner.SetException(Failure("late failure"));
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "late failure"));
}

// With both sides already over, the task is looked at before the token: the result is 5, not -1,
// and finished work is not thrown away.
TEST_F(TaskExtensionsTest, QuietFormPrefersATaskThatHasAlreadyEnded) {
    auto done =
        TaskExtensions::WithFastCancellationSafe(eng::Task<int>::FromResult(5), eng::CancellationToken::Canceled(), -1);
    EXPECT_EQ(done.GetResult(), 5);

    auto doneVoid =
        TaskExtensions::WithFastCancellationSafe(eng::Task<>::CompletedTask(), eng::CancellationToken::Canceled());
    EXPECT_TRUE(doneVoid.IsCompletedSuccessfully());
}

// Only the token leads to the quiet ending. A task that cancels itself leaves the wrapper
// cancelled, unlike with SafeAsync.
TEST_F(TaskExtensionsTest, QuietFormPassesTheTaskOwnCancellationAndErrors) {
    eng::CancellationTokenSource cts;
    eng::CompletionSource<> selfCancelled;
    auto wrapped = TaskExtensions::WithFastCancellationSafe(selfCancelled.Task(), cts.Token());
    selfCancelled.SetCanceled();
    EXPECT_TRUE(wrapped.IsCanceled());

    eng::CompletionSource<int> failing;
    auto typed = TaskExtensions::WithFastCancellationSafe(failing.Task(), cts.Token(), 0);
    failing.SetException(Failure("oops"));
    EXPECT_TRUE(typed.IsFaulted());
    EXPECT_THROW(typed.GetResult(), std::runtime_error);
}

TEST_F(TaskExtensionsTest, QuietFormEndsAtOnceWhenTheTokenFiresMidWay) {
    eng::CancellationTokenSource cts;
    bool innerFinished = false;
    auto wrapped = TaskExtensions::WithFastCancellationSafe(AfterOneFrameAsync(innerFinished, 3), cts.Token(), -1);
    cts.Cancel();
    // No frame has passed, so the wrapper ended inside Cancel.
    ASSERT_TRUE(wrapped.IsCompleted());
    EXPECT_EQ(wrapped.GetResult(), -1);
    pump.Frame();
    EXPECT_TRUE(innerFinished);  // forgotten, not stopped
}

TEST_F(TaskExtensionsTest, TokenThatCannotFireChangesNothing) {
    bool finished = false;
    // An empty token can never fire, so the wrapper just waits for the task and gives its result.
    auto raising = TaskExtensions::WithFastCancellation(AfterOneFrameAsync(finished, 4), {});
    bool finishedQuiet = false;
    auto quiet = TaskExtensions::WithFastCancellationSafe(AfterOneFrameAsync(finishedQuiet, 6), {}, -1);
    pump.Frame();
    EXPECT_EQ(raising.GetResult(), 4);
    EXPECT_EQ(quiet.GetResult(), 6);
}

// A race that can never end (its task abandoned, its token unable to fire or its token source gone) is
// dropped; the sanitizer build fails here if the wrappers keep such races alive for ever.
TEST_F(TaskExtensionsTest, RacesThatCanNeverEndAreDroppedNotKept) {
    // Declared outside the block, so the wrappers' tasks outlive the sources that could have
    // completed them.
    eng::Task<> quiet, raising, quietAfterSourceGone;
    {
        eng::CompletionSource<> a, b, c;
        auto tokenSource = std::make_unique<eng::CancellationTokenSource>();
        quiet = TaskExtensions::WithFastCancellationSafe(a.Task(), {});
        raising = TaskExtensions::WithFastCancellation(b.Task(), {});
        quietAfterSourceGone = TaskExtensions::WithFastCancellationSafe(c.Task(), tokenSource->Token());
        // Destroys the token source without cancelling it, so this token can no longer fire
        // either.
        tokenSource.reset();
    }
    pump.Frames(2);
    // Losing the sources must not pass for an ending: none of the three wrappers may complete.
    EXPECT_FALSE(quiet.IsCompleted());
    EXPECT_FALSE(raising.IsCompleted());
    EXPECT_FALSE(quietAfterSourceGone.IsCompleted());
}

TEST_F(TaskExtensionsTest, FromCancellationTokenEndsOnlyWithTheToken) {
    eng::CancellationTokenSource cts;
    auto waiting = carrom::TaskUtils::FromCancellationToken(cts.Token());
    // Frames alone must not end the wait; only the token can, and it does so as a cancellation,
    // never as a success.
    pump.Frames(3);
    EXPECT_FALSE(waiting.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(waiting.IsCanceled());

    // For a token that has already fired the task comes back cancelled, with no wait.
    EXPECT_TRUE(carrom::TaskUtils::FromCancellationToken(eng::CancellationToken::Canceled()).IsCanceled());
}

// Result may be read only after a success. On a failed operation it throws std::logic_error and
// does not hand out a default value, so callers check IsSuccess first.
TEST(Operation, ResultOnlyOfASuccess) {
    EXPECT_TRUE(carrom::Operation<int>::Success(5).IsSuccess());
    EXPECT_EQ(carrom::Operation<int>::Success(5).Result(), 5);
    auto failed = carrom::Operation<int>::Failed();
    EXPECT_FALSE(failed.IsSuccess());
    try {
        (void)failed.Result();
        FAIL() << "a failed operation gave a result";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Trying to get result from invalid operation has been detected!");
    }
}

}  // namespace
