/*
 * Checks the disposable handles that SemaphoreExtensions puts around an AsyncSemaphore, and the
 * queue behind them. A wait yields a handle once the semaphore has a count to give, and disposing
 * the handle gives that count back or passes it to the longest waiting caller. No frame is pumped
 * here, so completions and cancellations must happen inside the call that causes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/extras/SemaphoreExtensions.h"

using carrom::AsyncSemaphore;
using carrom::SemaphoreExtensions;

namespace {

class SemaphoreExtensionsTest : public ::testing::Test {
protected:
    eng::Engine engine;
};

TEST_F(SemaphoreExtensionsTest, HandleHoldsTheSemaphoreUntilDisposedAndHandsItToTheNextWaiterInOrder) {
    AsyncSemaphore semaphore(1);
    auto first = SemaphoreExtensions::WaitAsyncModal(semaphore);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    auto second = SemaphoreExtensions::WaitAsyncModal(semaphore);
    auto third = SemaphoreExtensions::WaitAsyncModal(semaphore);
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_FALSE(third.IsCompleted());

    // The count goes straight to the second waiter, so it completes within Dispose and the third
    // keeps waiting.
    first.GetResult()->Dispose();
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(third.IsCompleted());

    second.GetResult()->Dispose();
    ASSERT_TRUE(third.IsCompletedSuccessfully());
    third.GetResult()->Dispose();
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST_F(SemaphoreExtensionsTest, EachDisposeReleasesOnceMore) {
    AsyncSemaphore semaphore(2, 2);
    auto held = SemaphoreExtensions::WaitAsyncModal(semaphore);
    auto other = SemaphoreExtensions::WaitAsyncModal(semaphore);
    EXPECT_EQ(semaphore.CurrentCount(), 0);
    auto handle = held.GetResult();
    handle->Dispose();
    // A handle does not remember that it was disposed. The count goes from 0 to 1 to 2, the second
    // step standing in for the slot that other still holds.
    handle->Dispose();
    EXPECT_EQ(semaphore.CurrentCount(), 2);
    // Past the maximum the semaphore refuses, as the holder disposed once too often.
    EXPECT_THROW(handle->Dispose(), std::logic_error);
    (void)other;
}

TEST_F(SemaphoreExtensionsTest, CancelledWaiterLeavesTheQueueWithoutTakingTheCount) {
    AsyncSemaphore semaphore(0);
    eng::CancellationTokenSource cts;
    auto cancelled = semaphore.WaitAsync(cts.Token());
    auto modal = SemaphoreExtensions::WaitAsyncModal(semaphore);
    cts.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    // Only the modal waiter is left; the cancelled one was ahead of it and must not swallow the
    // release below.
    EXPECT_EQ(semaphore.WaitingCount(), 1);

    semaphore.Release();
    ASSERT_TRUE(modal.IsCompletedSuccessfully());
    // The released count went to the waiter, so none is left over.
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    EXPECT_TRUE(semaphore.WaitAsync(eng::CancellationToken::Canceled()).IsCanceled());
}

}  // namespace
