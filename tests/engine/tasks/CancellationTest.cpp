/*
 * Checks how a cancellation travels from a source through its tokens to registered callbacks, and
 * who keeps those callbacks alive. A source hands out tokens, a token's Register returns a handle,
 * and dropping or disposing that handle withdraws the callback. Linked sources add a one-way path
 * from parent to child. The last tests use weak pointers to see when callbacks are really
 * released.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/tasks/CancellationToken.h"

namespace {

TEST(Cancellation, NoneNeverCancelsAndCanceledAlreadyHas) {
    auto none = eng::CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    bool ran = false;
    // Registering on a token that can never fire is allowed; the callback is simply not called.
    auto registration = none.Register([&] { ran = true; });
    EXPECT_FALSE(ran);

    auto canceled = eng::CancellationToken::Canceled();
    EXPECT_TRUE(canceled.IsCancellationRequested());
    EXPECT_THROW(canceled.ThrowIfCancellationRequested(), eng::OperationCanceledException);
}

TEST(Cancellation, CallbacksRunOnceInRegistrationOrderAndDisposedOnesNever) {
    std::vector<std::string> calls;
    eng::CancellationTokenSource source;
    auto token = source.Token();
    // The handle has to be kept in a variable, because its destruction withdraws the callback, as
    // the scoped one below shows.
    auto a = token.Register([&] { calls.push_back("a"); });
    auto b = token.Register([&] { calls.push_back("b"); });
    auto c = token.Register([&] { calls.push_back("c"); });
    b.Dispose();
    {
        auto scoped = token.Register([&] { calls.push_back("scoped"); });
    }  // released with its handle
    source.Cancel();
    // The second call must change nothing: the expected list holds each callback once.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(token.IsCancellationRequested());

    // On a token that has fired, the callback runs at once, during the registration.
    auto late = token.Register([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
}

TEST(Cancellation, ACallbackMayDisposeALaterOneAndAThrowingOneIsLogged) {
    eng::LogCapture log;
    std::vector<std::string> calls;
    eng::CancellationTokenSource source;
    // Declared before the first callback, which captures it by reference, and filled in only after
    // that callback is registered.
    eng::CancellationTokenRegistration second;
    auto first = source.Token().Register([&] {
        calls.push_back("first");
        // Runs while Cancel is going through the callbacks, so a callback that is withdrawn before
        // its turn must be skipped.
        second.Dispose();
    });
    second = source.Token().Register([&] { calls.push_back("second"); });
    // Placed before the last callback to show that an exception neither stops the remaining ones
    // nor leaves Cancel; it ends up in the log.
    auto thrower = source.Token().Register([] { throw std::runtime_error("callback failed"); });
    auto last = source.Token().Register([&] { calls.push_back("last"); });
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "callback failed"));
}

TEST(Cancellation, ThrowIfCancellationRequestedCarriesTheToken) {
    eng::CancellationTokenSource source;
    source.Cancel();
    try {
        source.Token().ThrowIfCancellationRequested();
        // Reached only if nothing was thrown, which would otherwise let the test pass without a
        // single check.
        FAIL();
    } catch (const eng::OperationCanceledException& e) {
        // Token() is called anew here, so tokens of the same source must compare equal.
        EXPECT_TRUE(e.Token() == source.Token());
        EXPECT_STREQ(e.what(), "The operation was canceled.");
    }
}

TEST(Cancellation, ALinkedSourceFollowsEitherParentButNotTheOtherWayRound) {
    // For each source that fires, whether the parents count as cancelled afterwards. Firing the
    // second parent cancels the linked source but not the first parent, and firing the linked
    // source leaves both parents alone.
    struct Case {
        int fire;  // 0: first parent, 1: second parent, 2: the linked source itself
        bool firstAfter, secondAfter;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (auto [fire, firstAfter, secondAfter] : cases) {
        eng::CancellationTokenSource first, second;
        auto linked = eng::CancellationTokenSource::CreateLinkedTokenSource(first.Token(), second.Token());
        bool heard = false;
        auto registration = linked.Token().Register([&] { heard = true; });
        (fire == 0 ? first : fire == 1 ? second : linked).Cancel();
        EXPECT_TRUE(linked.IsCancellationRequested()) << fire;
        EXPECT_TRUE(heard) << fire;
        EXPECT_EQ(first.IsCancellationRequested(), firstAfter) << fire;
        EXPECT_EQ(second.IsCancellationRequested(), secondAfter) << fire;
    }

    eng::CancellationTokenSource fired;
    fired.Cancel();
    // The empty braces are a default token, which stands for having no second parent.
    auto born = eng::CancellationTokenSource::CreateLinkedTokenSource(fired.Token(), {});
    EXPECT_TRUE(born.IsCancellationRequested()) << "linked to a fired token, it starts cancelled";

    eng::CancellationTokenSource parent;
    auto unlinked = eng::CancellationTokenSource::CreateLinkedTokenSource(parent.Token(), {});
    // Must come before the parent's Cancel, since it is this call that cuts the link.
    unlinked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(unlinked.IsCancellationRequested()) << "a disposed link no longer follows its parent";
}

TEST(Cancellation, ALinkedSourceThatGoesAwayReleasesItsRegistrationOnTheParent) {
    eng::CancellationTokenSource parent;
    std::weak_ptr<int> probe;
    {
        auto linked = eng::CancellationTokenSource::CreateLinkedTokenSource(parent.Token(), {});
        auto marker = std::make_shared<int>(1);
        probe = marker;
        auto registration = linked.Token().Register([marker] {});
        registration.Dispose();
        // The number is now shared by the marker and this callback, the disposed one having let
        // go, so the weak pointer expires only if disposal and the end of the block both release
        // their shares.
        auto kept = linked.Token().Register([marker] {});
        (void)kept;
    }
    EXPECT_TRUE(probe.expired());
    // The parent outlives the linked source, so its Cancel must not reach for something already
    // destroyed.
    EXPECT_NO_THROW(parent.Cancel());
}

}  // namespace

namespace {

TEST(CancellationOrphan, ATokenWhoseSourcesAreAllGoneReleasesItsCallbacks) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    // The token and the registration live outside the block, so that they outlast both sources.
    eng::CancellationToken token;
    eng::CancellationTokenRegistration registration;
    {
        eng::CancellationTokenSource source;
        // Copies share one state, so the callbacks must stay until the last copy has gone.
        eng::CancellationTokenSource copy = source;
        token = source.Token();
        // The pointer is moved into the callback, which makes the callback its only owner; when
        // the weak pointer expires, the callback itself must have been destroyed.
        registration = token.Register([held = std::move(held)] { FAIL() << "can never run"; });
        EXPECT_FALSE(watch.expired()) << "a copy of the source still stands";
    }
    EXPECT_TRUE(watch.expired()) << "the callback and what it held are released with the last source";
    // Losing its sources does not count as a cancellation.
    EXPECT_FALSE(token.IsCancellationRequested());
    bool ran = false;
    auto late = token.Register([&] { ran = true; });
    EXPECT_FALSE(ran);
    // The callback is already gone, so the handle must cope with having nothing left to withdraw.
    registration.Dispose();
}

}  // namespace
