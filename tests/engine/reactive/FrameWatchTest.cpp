/*
 * Checks callbacks tied to the frame loop: watches that compare a value once per frame, and
 * actions that run in a chosen phase. The frame pump drives the engine by hand, so a test changes
 * a value, runs a number of frames and compares what was heard. A watch reports its first value
 * while it is being created, whereas a per-frame action waits for the next frame. The tests also
 * cover the ways both can end: disposal, a destroyed owner or value, and an exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/reactive/FrameWatch.h"
#include "engine/reactive/ReactiveProperty.h"

namespace {

// Sets the watched value from OnUpdate, before the watch phase of the same frame.
class Setter : public eng::Component {
public:
    explicit Setter(eng::ReactiveProperty<int>& value) : _value(value) {}
    std::vector<std::vector<int>> plan;  // per frame, the values set in order

protected:
    void OnUpdate() override {
        // Frames beyond the end of the plan set nothing.
        if (_frame < plan.size())
            for (int v : plan[_frame]) _value.SetValue(v);
        ++_frame;
    }

private:
    // Held by reference, so the property must be alive whenever OnUpdate runs.
    eng::ReactiveProperty<int>& _value;
    size_t _frame = 0;
};

TEST(WatchEachFrame, CallsAtOnceThenOncePerFrameWithAChangeAndMissesUndoneChanges) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    eng::ReactiveProperty<int> value(3);
    auto& setter = eng::SceneObject::Create("setter").AddComponent<Setter>(value);
    // The start value is 3. Frame 1 goes to 4 and back, so the watch sees no change; frame 2 gives
    // 5; frame 3 passes through 6 and 7 but only 8 is heard; frame 4 sets nothing and frame 5 sets
    // the 8 it already has.
    setter.plan = {{4, 3}, {5}, {6, 7, 8}, {}, {8}};
    std::vector<int> heard;
    auto watch = eng::WatchEachFrame(value, [&](const int& v) { heard.push_back(v); });
    EXPECT_EQ(heard, std::vector<int>{3}) << "the first call comes during the subscription";
    pump.Frames(5);
    EXPECT_EQ(heard, (std::vector<int>{3, 5, 8}));
    watch.Dispose();
    value.SetValue(9);
    pump.Frame();
    EXPECT_EQ(heard.back(), 8);
}

TEST(WatchEachFrame, EndsWithItsLifetimeObjectOrItsValueAndLivesOnWithoutOne) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    int read = 0;
    std::vector<int> tied, free;
    auto& owner = eng::SceneObject::Create("owner").AddComponent<eng::Component>();
    // The watched value is a plain int that cannot announce changes, so the watch has to call the
    // reader each frame and compare. The last argument ties this watch to a component; the one
    // below has no such tie.
    auto tiedWatch = eng::WatchEachFrame([&] { return read; }, [&](const int& v) { tied.push_back(v); },
                                         eng::Ref<eng::Component>(&owner));
    auto freeWatch = eng::WatchEachFrame([&] { return read; }, [&](const int& v) { free.push_back(v); });
    read = 1;
    pump.Frame();
    owner.GetObject().Destroy();
    pump.Frame();  // still alive in this frame's update; destroyed at its end
    // Changed only after the owner is gone, so the free watch hears 2 and the tied one must not.
    read = 2;
    pump.Frame();
    EXPECT_EQ(tied, (std::vector<int>{0, 1})) << "the watch ends with its object";
    EXPECT_EQ(free, (std::vector<int>{0, 1, 2}));

    auto property = std::make_unique<eng::ReactiveProperty<int>>(1);
    int calls = 0;
    auto orphan = eng::WatchEachFrame(*property, [&](const int&) { ++calls; });
    property.reset();
    EXPECT_NO_THROW(pump.Frames(2)) << "a watched value that is destroyed ends its watch";
    // The single call is the one made during the subscription. The frames after the reset must not
    // read the destroyed property.
    EXPECT_EQ(calls, 1);
}

TEST(EveryFrame, RunsFromTheNextFrameInItsPhaseUntilDisposedAndAThrowingActionStops) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    std::vector<int64_t> frames;
    double lastDelta = 0;
    auto each = eng::EveryFrame(eng::FramePhase::LateUpdate, [&](const eng::FrameTime& t) {
        frames.push_back(t.frameCount);
        lastDelta = t.deltaTime;
    });
    EXPECT_TRUE(frames.empty());
    pump.Frames(3);
    // The action does not run when it is registered. The first pumped frame has number 1.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(static_cast<float>(lastDelta), 1.0f / 60.0f);
    each.Dispose();
    pump.Frame();
    EXPECT_EQ(frames.size(), 3u);

    // Capturing starts before the failing action runs, so its message is caught.
    eng::LogCapture log;
    int runs = 0;
    auto failing = eng::EveryFrame(eng::FramePhase::Update, [&] {
        ++runs;
        throw std::runtime_error("watch failed");
    });
    // The exception does not come out of the pump. It is logged and ends the action, so three
    // frames give a single run.
    pump.Frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "watch failed"));
}

}  // namespace
