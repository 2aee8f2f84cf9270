/*
 * Raises application events through the support component and checks their order, their count and
 * how long the routines it starts go on. Handlers append to a shared call list or raise a counter,
 * and the frame pump decides when they run. The fixture pumps one frame after adding the
 * component, and handlers are added only after that. The last test uses the event type alone, from
 * several threads and without an engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/ApplicationEvent.h"
#include "framework/extras/ApplicationSupport.h"

using ::testing::ElementsAre;

namespace {

// Records its own update, to show where the late event stands in the frame.
class UpdateProbe final : public eng::Component {
public:
    // Not owned, and read without a null check: it has to be set before the first frame that
    // updates the probe.
    std::vector<std::string>* calls = nullptr;

protected:
    void OnUpdate() override { calls->push_back("component update"); }
};

// Has no end of its own; it stops only when the lifetime of the host given to NextFrameAsync is
// over. The counter is referenced and must outlive the routine.
eng::Task<> CountFramesAsync(eng::LifetimeOwner host, int& frames) {
    for (;;) {
        co_await eng::NextFrameAsync(host);
        ++frames;
    }
}

class ApplicationSupportTest : public ::testing::Test {
protected:
    ApplicationSupportTest() {
        auto& host = eng::SceneObject::Create("ApplicationSupport");
        // Keeps the host object through scene loads, which the routine test with two scenes
        // depends on.
        engine.Scenes().DontDestroyOnLoad(host);
        support = &host.AddComponent<carrom::ApplicationSupport>();
        pump.Frame();  // started: the frame callbacks run from here on
    }

    // Stands first because the pump refers to it and the constructor creates scene objects within
    // it; it is also destroyed last.
    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::ApplicationSupport* support = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ApplicationSupportTest, BackgroundAndBackRaisePauseTrueThenFalse) {
    std::vector<bool> pauses;
    int quits = 0;
    carrom::IApplicationObserver& observer = *support;
    observer.AddPauseEvent([&](bool pause) { pauses.push_back(pause); });
    observer.AddQuitEvent([&] { ++quits; });

    engine.SimulateBackground(30);
    engine.ApplicationQuit();

    // One simulated trip to the background gives both pause calls, and the quit adds no third one.
    EXPECT_THAT(pauses, ElementsAre(true, false));
    EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationSupportTest, UpdateAndLateUpdateCarryTheFrameDelta) {
    auto& probe = eng::SceneObject::Create("Probe").AddComponent<UpdateProbe>();
    probe.calls = &calls;
    // Lets the probe get through its first frame before the measured one; what it recorded
    // meanwhile is cleared.
    pump.Frame();
    calls.clear();
    // The late handler is added before the update handler, so its last place in the result cannot
    // come from the order of subscription.
    support->AddOnLateUpdate([&](float dt) { calls.push_back("late " + std::to_string(dt > 0)); });
    support->AddOnUpdate([&](float dt) { calls.push_back("update " + std::to_string(dt > 0)); });

    pump.Frame();

    // The late event comes after every component's update of the frame.
    ASSERT_EQ(calls.size(), 3u);
    // The relative order of the other two entries is left open. The "1" is the text of dt > 0, so
    // a delta of zero would read "late 0" and fail.
    EXPECT_EQ(calls.back(), "late 1");
}

TEST_F(ApplicationSupportTest, RemovalDuringARaiseCountsFromTheNextOne) {
    // Declared ahead because the first handler captures it by reference, while its value arrives
    // only with the second subscription.
    carrom::SubscriptionToken second;
    support->AddOnUpdate([&](float) {
        calls.push_back("first");
        support->RemoveOnUpdate(second);
    });
    second = support->AddOnUpdate([&](float) { calls.push_back("second"); });

    pump.Frame();
    // The second handler still runs in the frame that removes it. In the next frame the first
    // handler removes the same token again, which has no effect.
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    pump.Frame();
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(ApplicationSupportTest, AddedTwiceRemovedOnceRunsOnce) {
    auto handler = [&](float) { calls.push_back("h"); };
    // Adding the same callable twice makes two subscriptions, and a token stands for one of them:
    // two added, one removed, one call left.
    auto first = support->AddOnLateUpdate(handler);
    support->AddOnLateUpdate(handler);
    support->RemoveOnLateUpdate(first);
    support->RemoveOnLateUpdate(carrom::SubscriptionToken());  // absent: nothing

    pump.Frame();
    EXPECT_THAT(calls, ElementsAre("h"));
}

TEST_F(ApplicationSupportTest, AThrowingHandlerEndsThatRaiseOnly) {
    eng::LogCapture log;
    support->AddOnUpdate([&](float) { calls.push_back("before"); });
    support->AddOnUpdate([&](float) { throw std::runtime_error("update handler failed"); });
    support->AddOnUpdate([&](float) { calls.push_back("after"); });

    pump.Frames(2);

    // Handlers run in the order added, so the throw cuts off "after" in both frames while "before"
    // runs twice. The exception ends up in the log and does not leave pump.Frames, or the second
    // frame would not be reached.
    EXPECT_THAT(calls, ElementsAre("before", "before"));
    EXPECT_TRUE(log.Contains("update handler failed"));
}

TEST_F(ApplicationSupportTest, RoutinesOutliveTheSceneThatStartedThem) {
    engine.Scenes().Register("Menu", [](eng::Scene& scene) { scene.CreateObject("Title"); });
    engine.Scenes().Register("Match", [](eng::Scene& scene) { scene.CreateObject("Table"); });
    engine.Scenes().LoadSceneImmediate("Menu");
    int frames = 0;
    carrom::IRoutineRunner& runner = *support;
    auto routine = runner.StartRoutine([&frames](eng::LifetimeOwner host) { return CountFramesAsync(host, frames); });

    pump.Frames(2);
    engine.Scenes().LoadSceneImmediate("Match");
    pump.Frames(3);

    // Two frames before the scene change and three after it: the load neither stops the routine
    // nor costs it a frame.
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(routine.IsCompleted());
}

TEST_F(ApplicationSupportTest, RoutinesEndWithTheirHost) {
    int frames = 0;
    carrom::IRoutineRunner& runner = *support;
    runner.StartRoutine([&frames](eng::LifetimeOwner host) { return CountFramesAsync(host, frames); });
    pump.Frame();
    support->GetObject().Destroy();  // gone at the end of the next frame, which still counts
    pump.Frames(3);
    // One frame before the call to Destroy and one in which it takes effect; the last two of the
    // three frames add nothing.
    EXPECT_EQ(frames, 2);
}

TEST_F(ApplicationSupportTest, FactsAboutTheApplication) {
    // Until application info is set, the product name is the title from the engine options.
    // Setting it replaces both name and version.
    EXPECT_EQ(support->ProductName(), engine.Options().title);
    EXPECT_FALSE(support->Version().empty());
    EXPECT_FALSE(support->Platform().empty());
    support->SetApplicationInfo("Carrom Club", "2.3.0");
    EXPECT_EQ(support->ProductName(), "Carrom Club");
    EXPECT_EQ(support->Version(), "2.3.0");
}

TEST(ApplicationEvent, AddAndRemoveFromManyThreadsLoseNothing) {
    carrom::ApplicationEvent<int&> event;
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([&event] {
            // Each thread adds its handlers and takes every other one out again.
            for (int i = 0; i < PerThread; ++i) {
                auto token = event.Add([](int& count) { ++count; });
                if (i % 2 == 0) event.Remove(token);
            }
        });
    // All workers must be joined before the raise, as they change the event through a reference
    // and the count below expects their work to be complete.
    for (auto& worker : workers) worker.join();

    int count = 0;
    event.Raise(count);
    // 4 threads add 200 handlers each, 800 in all, and remove those with an even i, 100 per
    // thread. The 400 left each add one to the caller's own count, which is passed by reference.
    EXPECT_EQ(count, Threads * PerThread / 2);
}

}  // namespace
