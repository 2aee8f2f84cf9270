/*
 * Checks the order in which an event calls its handlers and what happens when handlers are added,
 * removed or throw while it is being raised. A raise works on the handlers present at its start,
 * yet skips those disposed before their turn. Each handler records its call, and the records are
 * compared after every raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reactive/Event.h"

namespace {

TEST(Event, RaisesOldestFirstOverTheHandlersThatStoodAtTheRaise) {
    eng::Event<const std::string&, int> event;
    std::vector<std::string> calls;
    eng::Subscription added;
    auto a = event.Subscribe([&](const std::string& s, int n) {
        calls.push_back("a:" + s + std::to_string(n));
        // An empty subscription counts as disposed, so the first raise adds the handler and later
        // ones do not add it again.
        if (added.IsDisposed()) added = event.Subscribe([&](const std::string&, int) { calls.push_back("added"); });
    });
    auto b = event.Subscribe([&](const std::string& s, int) { calls.push_back("b:" + s); });
    event.Raise("x", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x1", "b:x"})) << "a handler added during a raise waits";
    calls.clear();
    event.Raise(std::string("y"), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:y2", "b:y", "added"}));
}

TEST(Event, HandlersLeaveByTheirSubscriptionAndDuplicatesRunTwice) {
    eng::Event<> event;
    int count = 0;
    auto handler = [&] { ++count; };
    auto first = event.Subscribe(handler);
    // Both copies of the handler count into the same variable, but each has its own subscription.
    // Disposing the first leaves the second in place, so the count goes from 2 to 3.
    auto second = event.Subscribe(handler);
    event.Raise();
    EXPECT_EQ(count, 2);
    first.Dispose();
    event.Raise();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, AHandlerRemovedBeforeItsTurnIsSkippedAndAThrowingOneEndsTheRaise) {
    eng::Event<> event;
    std::vector<std::string> calls;
    // Declared before the killer, which captures it by reference, and filled in afterwards so that
    // the victim's turn comes second.
    eng::Subscription victim;
    auto killer = event.Subscribe([&] {
        calls.push_back("killer");
        victim.Dispose();
    });
    victim = event.Subscribe([&] { calls.push_back("victim"); });
    event.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"killer"});

    eng::Event<> failing;
    bool later = false;
    auto thrower = failing.Subscribe([] { throw std::runtime_error("handler failed"); });
    auto after = failing.Subscribe([&] { later = true; });
    // The exception leaves Raise and reaches the caller, so the second handler never gets its
    // turn.
    EXPECT_THROW(failing.Raise(), std::runtime_error);
    EXPECT_FALSE(later);
}

}  // namespace
