/*
 * Covers how clean-up actions are collected and run, and how reactive values are watched and
 * animated. The container tests record each disposal by name in a shared list, so order, repeats
 * and failures can be read from one vector. The reactive tests advance time by hand through a
 * frame pump, because watches compare values per frame and tweens move only when frames pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/extras/DisposableContainer.h"
#include "framework/extras/DisposableSource.h"
#include "framework/extras/ReactiveExtension.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DisposableContainerTest : public ::testing::Test {
protected:
    // The returned entry writes its name into the fixture's list each time it is disposed, so it
    // must not be disposed after the fixture is gone.
    std::shared_ptr<carrom::DisposableSource> Named(const std::string& name) {
        return std::make_shared<carrom::DisposableSource>([this, name] { calls.push_back(name); });
    }

    carrom::DisposableContainer container;
    std::vector<std::string> calls;
};

// Adding the same entry twice gives two calls. Disposal does not empty the list: once the first A
// is removed, B and A remain, and two disposals give B, A, B, A.
TEST_F(DisposableContainerTest, DisposesInOrderOfAdditionAndKeepsTheList) {
    auto a = Named("A");
    container.Add(a);
    container.Add(Named("B"));
    container.Add(a);

    container.Dispose();
    EXPECT_THAT(calls, ElementsAre("A", "B", "A"));

    calls.clear();
    container.Remove(a);  // the first A only
    container.Dispose();
    container.Dispose();
    EXPECT_THAT(calls, ElementsAre("B", "A", "B", "A"));
}

// The exception reaches the caller only after the walk is complete, so B, added after the failing
// entry, is still disposed. The null entry is passed over.
TEST_F(DisposableContainerTest, AFailingEntryDoesNotKeepTheOthersAlive) {
    container.Add(Named("A"));
    container.Add(std::make_shared<carrom::DisposableSource>([] { throw std::runtime_error("first failure"); }));
    container.Add(nullptr);
    container.Add(Named("B"));

    try {
        container.Dispose();
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first failure");
    }
    EXPECT_THAT(calls, ElementsAre("A", "B"));
}

// The Add made by the first entry takes effect, giving two entries plus "late", but Dispose
// reports it with a logic_error. B is still disposed before that error gets out.
TEST_F(DisposableContainerTest, ChangingTheContainerFromInsideItsDisposalIsAnError) {
    auto late = Named("late");
    container.Add(std::make_shared<carrom::DisposableSource>([&] { container.Add(late); }));
    container.Add(Named("B"));

    EXPECT_THROW(container.Dispose(), std::logic_error);
    EXPECT_THAT(calls, ElementsAre("B"));  // the entry added meanwhile waits for the next disposal
    EXPECT_EQ(container.Count(), 3u);
}

// The source has no once-only guard, so two disposals run the action twice; an action that must
// not repeat has to guard itself.
TEST(DisposableSource, RunsItsActionOnEveryDispose) {
    int runs = 0;
    carrom::DisposableSource source([&] { ++runs; });
    source.Dispose();
    source.Dispose();
    EXPECT_EQ(runs, 2);

    eng::ReactiveProperty<int> value(1);
    int seen = 0;
    auto fromSubscription = carrom::DisposableSource::From(value.SubscribeToChanges([&](const int&) { ++seen; }));
    fromSubscription->Dispose();
    fromSubscription->Dispose();  // an engine subscription ends once, whatever its holder does
    value.SetValue(2);
    EXPECT_EQ(seen, 0);
}

class ReactiveExtensionTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::FramePump pump{engine};
};

// The watch compares the value at each frame with the last one it reported. Going 3, 4, 3 between
// frames therefore reports nothing, and 5 followed by 6 reports just the 6.
TEST_F(ReactiveExtensionTest, WatchCallsAtOnceThenOncePerChangedFrame) {
    eng::ReactiveProperty<int> coins(3);
    std::vector<int> seen;
    auto watch = carrom::ReactiveExtension::SubscribeOnValueChanged(coins, [&](const int& v) { seen.push_back(v); });
    EXPECT_THAT(seen, ElementsAre(3));

    coins.SetValue(4);
    coins.SetValue(3);  // undone within the frame
    pump.Frame();
    EXPECT_THAT(seen, ElementsAre(3));

    coins.SetValue(5);
    coins.SetValue(6);
    pump.Frame();
    EXPECT_THAT(seen, ElementsAre(3, 6));

    watch.Dispose();
    coins.SetValue(7);
    pump.Frame();
    EXPECT_THAT(seen, ElementsAre(3, 6));
}

// Nobody disposes this watch; destroying the object that carries the component ends it. The frame
// before SetValue lets the destruction take effect, so the change to false finds no handler.
TEST_F(ReactiveExtensionTest, WatchEndsWithItsLifetimeComponent) {
    auto& view = eng::SceneObject::Create("CoinsView");
    auto& component = view.AddComponent<eng::Component>();
    eng::ReactiveProperty<bool> sound(true);
    int calls = 0;
    auto watch = carrom::ReactiveExtension::SubscribeOnValueChanged(
        sound, [&] { ++calls; }, &component);
    EXPECT_EQ(calls, 1);

    view.Destroy();
    pump.Frame();
    sound.SetValue(false);
    pump.Frames(2);
    EXPECT_EQ(calls, 1);
}

// Pumping 2.5 seconds carries the 2 second tween past its end, so the value must rest on exactly
// 150. More than two recorded steps rule out a single jump, and no step may fall below the one
// before it.
TEST_F(ReactiveExtensionTest, TweenValueCountsInWholeStepsToTheTarget) {
    eng::ReactiveProperty<int> coins(100);
    std::vector<int> steps;
    auto subscription = coins.SubscribeToChanges([&](const int& v) { steps.push_back(v); });

    auto tween = carrom::ReactiveExtension::TweenValue(coins, 150, 2.0f);
    EXPECT_EQ(coins.Value(), 100);  // nothing moves inside the call
    pump.Seconds(2.5);

    EXPECT_EQ(coins.Value(), 150);
    ASSERT_FALSE(steps.empty());
    EXPECT_GT(steps.size(), 2u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
    EXPECT_GE(steps.front(), 100);
    EXPECT_FALSE(tween.IsActive());
    subscription.Dispose();
}

}  // namespace
