/*
 * Checks that callers of CloudConnection::CheckAsync share a check in flight, that one without
 * success is repeated, and that availability ends with the run. ControlledCheck puts a task in
 * place of the real check, which the test completes by hand, while FramePump moves the waiting
 * callers on by one update step at a time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/tasks/CompletionSource.h"
#include "foundation/remote_config/CloudConnection.h"
#include "foundation/remote_config/CloudRemoteConfigModule.h"

namespace carrom {
namespace {

// The services' dependency check, held open until the test ends it.
struct ControlledCheck {
    int runs = 0;
    eng::CompletionSource<CloudDependencyStatus> pending;

    void Install() {
        // The callback keeps a pointer to this object, which must therefore stay alive for as long
        // as the check can be called.
        CloudConnection::SetDependencyCheck([this] {
            ++runs;
            // Each run gets a new source, so a result set on pending ends the latest check and no
            // earlier one.
            pending = {};
            return pending.Task();
        });
    }
};

TEST(CloudConnection, ACheckNeverEndsInTheStepThatAskedAndIsDoneOnceWhenItSucceeds) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    ControlledCheck check;
    check.Install();

    auto first = CloudConnection::CheckAsync();
    auto second = CloudConnection::CheckAsync();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(check.runs, 0) << "the first test of the wait is at the next update step";
    pump.Frame();
    EXPECT_EQ(check.runs, 1) << "the second call waits while the first check is in flight";
    pump.Frames(3);
    EXPECT_EQ(check.runs, 1);

    check.pending.SetResult(CloudDependencyStatus::Available);
    // The caller that started the check is completed by the result itself, without a frame; the
    // waiting one notices it at its next update step.
    EXPECT_TRUE(first.GetResult());
    pump.Frame();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.GetResult());
    EXPECT_EQ(check.runs, 1) << "already available: no check of its own";
    EXPECT_TRUE(CloudConnection::Available());
}

TEST(CloudConnection, AnUnavailableOrFailedCheckIsRunAgainByTheNextCaller) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    ControlledCheck check;
    check.Install();

    auto first = CloudConnection::CheckAsync();
    auto second = CloudConnection::CheckAsync();
    pump.Frame();
    check.pending.SetResult(CloudDependencyStatus::UnavailableMissing);
    EXPECT_FALSE(first.GetResult());
    pump.Frame();
    EXPECT_EQ(check.runs, 2) << "the waiting caller checks for itself";
    check.pending.SetException(std::make_exception_ptr(std::runtime_error("no services")));
    // An exception in the check reaches the caller as a failed task, whereas an unavailable status
    // is an ordinary false.
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_FALSE(CloudConnection::Available());

    auto third = CloudConnection::CheckAsync();
    pump.Frame();
    EXPECT_EQ(check.runs, 3) << "a failed check leaves no check in flight";
    check.pending.SetResult(CloudDependencyStatus::Available);
    EXPECT_TRUE(third.GetResult());
}

TEST(CloudConnection, EachRunStartsUnavailableAndRemoteValuesAreReadOnlyOnceAvailable) {
    {
        eng::Engine engine;
        eng::FramePump pump(engine);
        auto check = CloudConnection::CheckAsync();
        pump.Frame();
        EXPECT_TRUE(check.GetResult()) << "on a desktop the services are built in";
    }
    eng::Engine engine;
    EXPECT_FALSE(CloudConnection::Available());
    CloudRemoteConfigModule module;
    // Filled beforehand to show that a failed look-up empties the output instead of leaving the
    // old text in it.
    std::string value = "left over";
    EXPECT_FALSE(module.TryGetValue("GlobalConfig", value));
    EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace carrom
