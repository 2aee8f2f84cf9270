/*
 * Fixes the delivery rules of the event bus: handlers are kept per message type and called from
 * the newest registration to the oldest. Most tests append names to one list, so a single
 * comparison checks both who was called and in which order. Several handlers change the bus while
 * a post is running, by subscribing, unsubscribing, posting or disposing, since those are the
 * cases where the walk over the registrations can go wrong.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/GameplayEventBus.h"
#include "framework/core/GlobalEventBus.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct PingMessage {
    int value = 0;
};
struct BaseMessage {
    virtual ~BaseMessage() = default;
};
// Derives from BaseMessage so that a test can post one object under either type.
struct DerivedMessage : BaseMessage {};
struct EchoMessage {};

class EventBusTest : public ::testing::Test {
protected:
    // Subscribes a typed handler that records its name.
    carrom::SubscriptionToken Record(const std::string& name) {
        // Returns the token so that a test can remove this registration later; callers that never
        // remove it ignore the token.
        return bus.Subscribe<PingMessage>([this, name](const PingMessage&) { calls.push_back(name); });
    }

    carrom::GlobalEventBus bus;
    std::vector<std::string> calls;
};

// Handlers with and without a message parameter share one order, so the bare one lands between the
// two typed ones instead of in a group of its own.
TEST_F(EventBusTest, NewestSubscriberFirstWithBareAndTypedInOneOrder) {
    Record("typed first");
    bus.Subscribe<PingMessage>([this] { calls.push_back("bare"); });
    bus.Subscribe<PingMessage>(
        [this](const PingMessage& m) { calls.push_back("typed last " + std::to_string(m.value)); });

    bus.Post(PingMessage{7});

    EXPECT_THAT(calls, ElementsAre("typed last 7", "bare", "typed first"));
}

// The template argument, deduced or written out, picks the handlers. One DerivedMessage object
// reaches "derived" when posted as itself, but only "base" when posted as BaseMessage or through a
// base reference.
TEST_F(EventBusTest, KeyedByTheDeclaredTypeNotTheObject) {
    bus.Subscribe<BaseMessage>([this] { calls.push_back("base"); });
    bus.Subscribe<DerivedMessage>([this] { calls.push_back("derived"); });
    DerivedMessage message;

    bus.Post(message);
    EXPECT_THAT(calls, ElementsAre("derived"));

    calls.clear();
    bus.Post<BaseMessage>(message);
    const BaseMessage& asBase = message;
    bus.Post(asBase);
    EXPECT_THAT(calls, ElementsAre("base", "base"));

    calls.clear();
    bus.Post(EchoMessage{});  // nobody listens: nothing happens
    EXPECT_THAT(calls, IsEmpty());
}

// The same handler subscribed twice is called twice. Each token stands for one registration, so
// removing `first` two times still leaves the second in place.
TEST_F(EventBusTest, DuplicatesAreSeparateRegistrations) {
    auto handler = [this](const PingMessage&) { calls.push_back("h"); };
    auto first = bus.Subscribe<PingMessage>(handler);
    bus.Subscribe<PingMessage>(handler);
    EXPECT_NE(first, carrom::SubscriptionToken());

    bus.Post(PingMessage{});
    EXPECT_EQ(calls.size(), 2u);

    calls.clear();
    bus.Unsubscribe<PingMessage>(first);
    bus.Unsubscribe<PingMessage>(first);                        // already gone: nothing
    bus.Unsubscribe<EchoMessage>(carrom::SubscriptionToken());  // never subscribed: nothing
    bus.Post(PingMessage{});
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBusTest, UnsubscribeNamesTheRegistrationOfItsType) {
    auto token = Record("ping");
    bus.Unsubscribe<EchoMessage>(token);  // a token of another type's list changes nothing
    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("ping"));
}

// The post under way does not see a handler added during it. On the next post "new" is the most
// recent registration and so runs first.
TEST_F(EventBusTest, SubscribingDuringPostWaitsForTheNextPost) {
    Record("old");
    // Without this flag the second post would register another "new".
    bool added = false;
    bus.Subscribe<PingMessage>([&] {
        calls.push_back("adder");
        if (!added) {
            added = true;
            Record("new");
        }
    });

    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("adder", "old"));

    calls.clear();
    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("new", "adder", "old"));
}

TEST_F(EventBusTest, HandlerUnsubscribingItselfLeavesOlderHandlersTheirCall) {
    Record("oldest");
    Record("older");
    // Declared before the handler, which captures it by reference and so reads the token assigned
    // after Subscribe returns.
    carrom::SubscriptionToken self;
    self = bus.Subscribe<PingMessage>([&] {
        calls.push_back("self");
        bus.Unsubscribe<PingMessage>(self);  // destroys this handler's registration while it runs
    });
    Record("newest");

    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("newest", "self", "older", "oldest"));

    calls.clear();
    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("newest", "older", "oldest"));
}

// In order of registration the list is a, b, c, remover, newest. Removing a and b while remover
// runs moves c from index 2 to 0 and newest from 4 to 2, so a walk that merely stepped on to index
// 2 would call newest again and not just c.
TEST_F(EventBusTest, HandlerRemovingOlderHandlersCallsNobodyTwice) {
    auto a = Record("a");
    auto b = Record("b");
    Record("c");
    bus.Subscribe<PingMessage>([&] {
        calls.push_back("remover");
        bus.Unsubscribe<PingMessage>(a);
        bus.Unsubscribe<PingMessage>(b);
    });
    Record("newest");

    // The list shifts under the walk: what is left is still called once each.
    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("newest", "remover", "c"));
}

// A nested post runs to its end before the outer handler goes on, which gives the interleaved
// order. The value drops 2, 1, 0, and at 0 the handler posts nothing, which ends the recursion.
TEST_F(EventBusTest, HandlersMayPostAgain) {
    bus.Subscribe<EchoMessage>([this] { calls.push_back("echo"); });
    bus.Subscribe<PingMessage>([this](const PingMessage& m) {
        calls.push_back("ping " + std::to_string(m.value));
        if (m.value > 0) {
            bus.Post(EchoMessage{});
            bus.Post(PingMessage{m.value - 1});
        }
    });

    bus.Post(PingMessage{2});

    EXPECT_THAT(calls, ElementsAre("ping 2", "echo", "ping 1", "echo", "ping 0"));
}

// The bus does not catch what a handler throws. "newer" ran before the failure and "older", next
// in line, gets no call.
TEST_F(EventBusTest, ExceptionLeavesPostAndSkipsOlderHandlers) {
    Record("older");
    bus.Subscribe<PingMessage>([](const PingMessage&) { throw std::runtime_error("handler failed"); });
    Record("newer");

    EXPECT_THROW(bus.Post(PingMessage{}), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("newer"));
}

// Disposal clears the handlers of both message types, not just one, and a later Subscribe works as
// on a new bus.
TEST_F(EventBusTest, DisposeDropsEverythingAndTheBusStaysUsable) {
    Record("before");
    bus.Subscribe<EchoMessage>([this] { calls.push_back("echo"); });

    bus.Dispose();
    bus.Post(PingMessage{});
    bus.Post(EchoMessage{});
    EXPECT_THAT(calls, IsEmpty());

    Record("after");
    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("after"));
}

// Disposing from a handler empties the list under the running post, so "older", which would have
// been next, is not called.
TEST_F(EventBusTest, DisposeDuringPostStopsTheRestOfIt) {
    Record("older");
    bus.Subscribe<PingMessage>([this] {
        calls.push_back("disposer");
        bus.Dispose();
    });

    bus.Post(PingMessage{});
    EXPECT_THAT(calls, ElementsAre("disposer"));
}

// The two buses share the message type but no registrations, so a gameplay post does not reach the
// handler subscribed on the global one through its interface.
TEST(EventBuses, GlobalAndGameplayBusesAreSeparate) {
    carrom::GlobalEventBus global;
    carrom::GameplayEventBus gameplay;
    carrom::IEventBus& asInterface = global;
    int globalCalls = 0;
    int gameplayCalls = 0;
    asInterface.Subscribe<PingMessage>([&] { ++globalCalls; });
    gameplay.Subscribe<PingMessage>([&] { ++gameplayCalls; });

    gameplay.Post(PingMessage{});

    EXPECT_EQ(globalCalls, 0);
    EXPECT_EQ(gameplayCalls, 1);
}

}  // namespace
