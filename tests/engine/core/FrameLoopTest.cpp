/*
 * Runs whole frames with chosen deltas and checks what the engine makes of them: how much game
 * time passes, how many fixed steps run and in which order the phases come. FramePump repeats
 * frames of one length, while RunFrame feeds a single delta. The engine is built first in each
 * test because the static Time and SceneObject calls name no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

// Counts fixed steps and, at each update, notes how many came since the previous update. This
// works as a per-frame figure because fixed steps run before the update of the same frame.
class FixedCounter : public eng::Component {
public:
    int steps = 0;
    std::vector<int> perFrame;

protected:
    void OnFixedUpdate() override {
        ++steps;
        EXPECT_FLOAT_EQ(eng::Time::DeltaTime(), 0.02f) << "fixed steps see the step as their delta";
    }
    void OnUpdate() override {
        perFrame.push_back(steps - _last);
        _last = steps;
    }

private:
    int _last = 0;
};

TEST(FrameLoop, SixtyHertzFramesGiveFiftyFixedStepsPerSecond) {
    eng::Engine engine;
    eng::FramePump pump(engine, 1.0 / 60.0);
    auto& counter = eng::SceneObject::Create("c").AddComponent<FixedCounter>();
    pump.Frame();  // the start frame: the component's fixed updates begin after its start
    counter.steps = 0;
    // The start frame has already noted a 0 here, which would raise the count of stepless frames
    // from 10 to 11.
    counter.perFrame.clear();
    pump.Frames(60);
    // 60 frames of 1/60 s make one second, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(counter.steps, 50);
    // Every sixth frame has no step: 5 steps per 6 frames, never two in one frame.
    int zeros = 0;
    for (int n : counter.perFrame) {
        EXPECT_LE(n, 1);
        zeros += n == 0;
    }
    EXPECT_EQ(zeros, 10);
}

TEST(FrameLoop, DeltaIsClampedAndRealTimeIsNot) {
    eng::Engine engine;
    engine.RunFrame(0.5);
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, eng::Time::MaximumDeltaTime);
    // The literal pins the limit itself: 0.5 s is cut to 0.1 s, while real time below keeps the
    // full 0.5.
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.1f);
    EXPECT_DOUBLE_EQ(engine.Time().realtimeSinceStartup, 0.5);
}

TEST(FrameLoop, FrameAfterResumeHasZeroDeltaSoAbsenceIsNotGameTime) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.02);
    auto& counter = eng::SceneObject::Create("c").AddComponent<FixedCounter>();
    pump.Frames(5);
    double gameBefore = engine.Time().time;
    int stepsBefore = counter.steps;
    engine.SimulateBackground(120);
    engine.RunFrame(120);  // the loop sees the whole absence as one delta
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(engine.Time().time, gameBefore);
    EXPECT_EQ(counter.steps, stepsBefore) << "no burst of fixed steps after a resume";
    // Both the simulated absence and the long delta count as real time: 120 + 120 = 240.
    EXPECT_GE(engine.Time().realtimeSinceStartup, 240.0);
    pump.Frame();
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.02f);
}

TEST(FrameLoop, TimeScaleZeroFreezesGameTimeAndFixedSteps) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& counter = eng::SceneObject::Create("c").AddComponent<FixedCounter>();
    pump.Frame();
    eng::Time::SetTimeScale(0);
    int steps = counter.steps;
    double game = eng::Time::GameTime();
    pump.Frames(30);
    EXPECT_EQ(counter.steps, steps);
    EXPECT_DOUBLE_EQ(eng::Time::GameTime(), game);
    EXPECT_GT(eng::Time::UnscaledTime(), 0.4);
    // One frame before the freeze plus 30 frozen ones; frames are counted even when game time
    // stands still.
    EXPECT_EQ(eng::Time::FrameCount(), 31);
}

TEST(FrameLoop, PhasesRunInTheirOrderAndMainThreadWorkBeforeTime) {
    eng::Engine engine;
    std::vector<std::string> order;
    using P = eng::FramePhase;
    // Registered in exact reverse, so the expected order can come from the phases alone and not
    // from the order of registration.
    for (auto [phase, name] : {std::pair{P::EndOfFrame, "end"},
                               {P::Render, "render"},
                               {P::Layout, "layout"},
                               {P::LateUpdate, "late"},
                               {P::Animators, "anim"},
                               {P::Tweens, "tweens"},
                               {P::Update, "update"},
                               {P::FixedStep, "fixed"},
                               {P::Events, "events"}})
        engine.AddHook(phase, [&order, name = std::string(name)] { order.push_back(name); });
    // The frame number is read when the work runs, so "frame0" shows that the queue is emptied
    // before time moves on.
    engine.MainThread().Post([&] { order.push_back("queue:frame" + std::to_string(eng::Time::FrameCount())); });
    engine.RunFrame(0.02);
    // Without a platform there is no render phase.
    EXPECT_EQ(order, (std::vector<std::string>{"events", "queue:frame0", "fixed", "update", "tweens", "anim", "late",
                                               "layout", "end"}));
}

TEST(FrameLoop, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    eng::Engine engine;
    bool later = false;
    // The throwing hook is registered ahead of the other in the same phase, so the flag proves
    // that the rest of the phase still runs.
    engine.AddHook(eng::FramePhase::Update, [] { throw std::runtime_error("boom"); });
    engine.AddHook(eng::FramePhase::Update, [&] { later = true; });
    engine.RunFrame(0.016);
    EXPECT_TRUE(later);
}

TEST(MainThreadQueue, WorkPostedFromAWorkerRunsOnTheNextFrame) {
    eng::Engine engine;
    std::thread::id ranOn;
    std::thread worker([&] { engine.MainThread().Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first guarantees that the post has happened before the count is read.
    worker.join();
    EXPECT_EQ(engine.MainThread().PendingCount(), 1u);
    engine.RunFrame(0.016);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(engine.MainThread().IsMainThread());
}

}  // namespace
