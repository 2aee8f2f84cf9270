/*
 * Checks that waiting on the container ends only when all added tasks have ended, and that the
 * container is empty afterwards.
 */
#include "match/flow/TaskContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/CompletionSource.h"

namespace carrom::testing {
namespace {

TEST(TaskContainerTest, WaitsForEveryTaskInTheOrderTheyWereAdded) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& container = eng::SceneObject::Create("Tasks").AddComponent<TaskContainer>();
    eng::CompletionSource<> first, second;
    container.AddTask(first.Task());
    container.AddTask(second.Task());

    eng::Task<> all = container.WaitComplete();
    // Finished out of order on purpose: the second task alone must not end a wait that still has
    // the first one to go.
    second.TrySetResult();
    EXPECT_FALSE(all.IsCompleted()) << "the first still runs";
    first.TrySetResult();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(container.Count(), 0u);
}

}  // namespace
}  // namespace carrom::testing
