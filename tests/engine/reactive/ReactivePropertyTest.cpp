/*
 * Checks values that notify their subscribers, and the bag that disposes several things together.
 * Setting a property compares the new value with the old one and calls the subscribers only on a
 * difference, unless a notification is forced. Most tests collect the calls in a list and compare
 * it after each change. Several of them dispose, add or destroy something in the middle of a
 * notification, or use a subscription after its property has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"

namespace {

TEST(ReactiveProperty, SubscribeHearsTheCurrentValueThenOnlyRealChanges) {
    eng::ReactiveProperty<int> coins(3);
    std::vector<int> heard;
    auto subscription = coins.Subscribe([&](const int& v) { heard.push_back(v); });
    coins.SetValue(3);  // its present value: no change
    coins.SetValue(4);
    // The value is already 4, so only the forced call produces the second 4 in the list.
    coins.SetValueAndForceNotify(4);
    coins.SetValue(5);
    EXPECT_EQ(heard, (std::vector<int>{3, 4, 4, 5}));
    subscription.Dispose();
    // Disposing again does nothing.
    subscription.Dispose();
    coins.SetValue(6);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(coins.Value(), 6);

    std::vector<int> changes;
    // Unlike Subscribe, this makes no call with the current value, so the list stays empty until 7
    // is set.
    auto quiet = coins.SubscribeToChanges([&](const int& v) { changes.push_back(v); });
    EXPECT_TRUE(changes.empty());
    coins.SetValue(7);
    EXPECT_EQ(changes, std::vector<int>{7});
}

TEST(ReactiveProperty, ASubscriberDisposedDuringANotificationIsNotCalledAfterwards) {
    eng::ReactiveProperty<int> value;
    std::vector<std::string> calls;
    eng::Subscription second;
    eng::Subscription late;
    auto first = value.SubscribeToChanges([&](const int&) {
        calls.push_back("first");
        second.Dispose();
        // Subscribe would call the new handler at once with the current value and hide whether the
        // running notification reaches it. The check for a disposed subscription limits this to
        // one addition.
        if (late.IsDisposed()) late = value.SubscribeToChanges([&](const int&) { calls.push_back("late"); });
    });
    second = value.SubscribeToChanges([&](const int&) { calls.push_back("second"); });
    value.SetValue(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "the one added meanwhile waits for the next value";
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(ReactiveProperty, CopiesTakeTheValueAndAssignmentNotifiesTheTargetsSubscribers) {
    eng::ReactiveProperty<std::string> name("ann");
    std::vector<std::string> heard;
    auto subscription = name.SubscribeToChanges([&](const std::string& v) { heard.push_back(v); });
    eng::ReactiveProperty<std::string> copy = name;
    copy.SetValue("bob");
    EXPECT_TRUE(heard.empty()) << "a copy has no subscribers";
    // Assignment carries over the value, not the subscribers. The target keeps its own and tells
    // them, since "ann" became "bob".
    name = copy;
    EXPECT_EQ(heard, std::vector<std::string>{"bob"});
    name = copy;
    EXPECT_EQ(heard.size(), 1u) << "assigning the same value is no change";

    eng::ReactiveProperty<std::string> moved(std::move(name));
    moved.SetValue("cid");
    EXPECT_EQ(heard.back(), "cid") << "moving carries the subscribers along";
}

TEST(ReactiveProperty, DisposingAfterThePropertyIsGoneIsHarmless) {
    // Declared outside the block so that it outlives the property it came from.
    eng::Subscription subscription;
    {
        eng::ReactiveProperty<int> value;
        subscription = value.Subscribe([](const int&) {});
    }
    EXPECT_NO_THROW(subscription.Dispose());
}

TEST(ReactiveProperty, ASubscriberThatDestroysThePropertyEndsTheNotificationSafely) {
    auto owner = std::make_unique<eng::ReactiveProperty<int>>(0);
    int calls = 0;
    auto a = owner->SubscribeToChanges([&](const int&) {
        ++calls;
        // The property is destroyed while its own SetValue is still running, so the notification
        // must not touch the property's members after this call.
        owner.reset();
    });
    auto b = owner->SubscribeToChanges([&](const int& v) { calls += v; });
    owner->SetValue(10);
    // The first handler adds 1 and the second adds the value 10, which it reads after the property
    // is gone.
    EXPECT_EQ(calls, 11) << "the snapshot keeps the value readable for the remaining subscribers";
}

TEST(DisposableBag, DisposesInTheOrderAddedOnceAndAtOnceAfterwards) {
    std::vector<std::string> calls;
    eng::ReactiveProperty<int> value;
    eng::DisposableBag bag;
    bag.Add([&] { calls.push_back("a"); });
    bag.Add(value.SubscribeToChanges([&](const int&) { calls.push_back("heard"); }));
    bag.Add([&] { calls.push_back("b"); });
    bag.Dispose();
    bag.Dispose();
    // The bag has already disposed the subscription, so "heard" must not appear between "a" and
    // "b".
    value.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // A bag that is already disposed does not store a new entry but disposes it at once.
    bag.Add([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    EXPECT_TRUE(bag.IsDisposed());
}

TEST(DisposableBag, AThrowingEntryDoesNotStopTheOthersAndTheErrorReachesTheCaller) {
    std::vector<std::string> calls;
    eng::DisposableBag bag;
    bag.Add([&] { calls.push_back("a"); });
    bag.Add([] { throw std::runtime_error("dispose failed"); });
    bag.Add([&] { calls.push_back("c"); });
    // The exception is held back until the remaining entries have been disposed, so "c" is still
    // recorded.
    EXPECT_THROW(bag.Dispose(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

// Has a Dispose method but no base class, which is all the bag asks of an entry. It counts through
// a pointer because the bag may hold a copy, and a count kept inside would be lost with it.
struct Handle {
    int* disposed;
    void Dispose() { ++*disposed; }
};

TEST(DisposableBag, TakesAnyDisposableAndReleasesWhatItHoldsWhenDestroyed) {
    int disposed = 0;
    {
        eng::DisposableBag bag;
        bag.Add(Handle{&disposed});
        bag.Add(eng::Subscription([&] { ++disposed; }));
    }
    // The bag was never disposed by hand, so its destructor did it: one from the handle and one
    // from the subscription. A third would mean that an entry was disposed twice.
    EXPECT_EQ(disposed, 2);
}

}  // namespace
