/*
 * Runs small logged jobs through a task queue, frame by frame, and checks their order, the wait,
 * cancelling and failure. Each job writes its start and end to one shared log, so the log shows
 * when the queue began it and when it was done. An idle queue starts a job inside Enqueue; later
 * ones start as the pump runs frames and earlier jobs end.
 */
#include "match/gameplay/TaskQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/tasks/Frames.h"

namespace carrom::testing {
namespace {

using ::testing::ElementsAre;

class TaskQueueTest : public ::testing::Test {
protected:
    // A piece of work that logs its start and its end and lasts `frames` frames.
    TaskQueue::TaskFactory Work(std::string name, int frames) {
        return [this, name, frames]() -> eng::Task<> { return Run(name, frames); };
    }
    // The name is taken by value so the coroutine keeps its own copy across frames. With 0 frames
    // it never suspends and logs both entries in one go.
    eng::Task<> Run(std::string name, int frames) {
        log.push_back(name + " start");
        for (int i = 0; i < frames; ++i) co_await eng::NextFrameAsync();
        log.push_back(name + " end");
    }

    eng::Engine engine;
    eng::FramePump pump{engine};
    std::vector<std::string> log;
};

TEST_F(TaskQueueTest, WorkRunsOneAfterAnotherInQueueOrder) {
    TaskQueue queue({});
    queue.Enqueue(Work("a", 2));
    queue.Enqueue(Work("b", 1));
    queue.Enqueue(Work("c", 0));
    EXPECT_THAT(log, ElementsAre("a start"));
    pump.Frames(5);
    EXPECT_THAT(log, ElementsAre("a start", "a end", "b start", "b end", "c start", "c end"));
    EXPECT_FALSE(queue.IsBusy());
}

TEST_F(TaskQueueTest, TheWaitEndsOnceNothingIsLeftToStart) {
    TaskQueue queue({});
    queue.Enqueue(Work("a", 3));
    queue.Enqueue(Work("b", 3));
    eng::Task<> waited = queue.WaitFinishAsync();
    pump.Frames(3);
    EXPECT_FALSE(waited.IsCompleted());
    pump.Frame();
    // "b" has started and still runs; the wait does not wait for it.
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_EQ(log.back(), "b start");
}

TEST_F(TaskQueueTest, CancellingDropsWhatHasNotStarted) {
    eng::CancellationTokenSource source;
    TaskQueue queue(source.Token());
    queue.Enqueue(Work("a", 2));
    queue.Enqueue(Work("b", 1));
    eng::Task<> waited = queue.WaitFinishAsync();
    // "a" is already running and still logs its end; only "b", which has not started, is dropped.
    source.Cancel();
    pump.Frames(4);
    EXPECT_THAT(log, ElementsAre("a start", "a end"));
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    queue.Enqueue(Work("late", 0));
    EXPECT_THAT(log, ElementsAre("a start", "a end"));
}

TEST_F(TaskQueueTest, AFailingPieceDoesNotStallTheRest) {
    TaskQueue queue({});
    // Without a co_await this lambda is a plain function, so the exception leaves the factory call
    // itself and not a returned task.
    queue.Enqueue([]() -> eng::Task<> { throw std::runtime_error("broken move"); });
    queue.Enqueue(Work("next", 0));
    EXPECT_THAT(log, ElementsAre("next start", "next end"));
}

}  // namespace
}  // namespace carrom::testing
