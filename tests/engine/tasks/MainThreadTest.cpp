/*
 * Checks that a coroutine started on a worker thread goes on in the main thread when the engine
 * runs its next frame. The thread ids noted before and after the switch show where each half ran.
 * If the engine goes first, the second half must never run.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"

namespace {

eng::Task<> HopAsync(eng::MainThreadQueue& queue, std::thread::id& before, std::thread::id& after) {
    before = std::this_thread::get_id();
    co_await eng::SwitchToMainThreadAsync(queue);
    after = std::this_thread::get_id();
}

TEST(MainThread, AWorkerCoroutineContinuesOnTheMainThreadAtTheNextFrame) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    std::thread::id before, after;
    eng::Task<> task;
    std::thread worker([&] { task = HopAsync(engine.MainThread(), before, after); });
    // Joining makes the worker's writes to the task and the id visible here, and shows that the
    // coroutine does not need its first thread any more.
    worker.join();
    EXPECT_NE(before, std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());
    pump.Frame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(after, std::this_thread::get_id());

    // Already on the main thread: no hop, no frame.
    auto inline_ = HopAsync(engine.MainThread(), before, after);
    EXPECT_TRUE(inline_.IsCompleted());
}

TEST(MainThread, ACoroutineStillQueuedWhenTheEngineGoesIsDropped) {
    std::thread::id before, after;
    eng::Task<> task;
    {
        eng::Engine engine;
        std::thread worker([&] { task = HopAsync(engine.MainThread(), before, after); });
        worker.join();
    }
    EXPECT_FALSE(task.IsCompleted());
    // A default id stands for no thread, so the line after the switch was never reached.
    EXPECT_EQ(after, std::thread::id());
}

}  // namespace
