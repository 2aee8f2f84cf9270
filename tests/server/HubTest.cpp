/*
 * Drives the hub communicator and the silent connection on top of it against a local hub peer that
 * can be stopped, restarted on its old port, told to drop its clients or to refuse upgrades. In
 * most tests Make wires the pieces, the service's Initialize starts connecting and the fake
 * application's Quit ends it; the others use a communicator directly. Results are read from
 * recorded analytics events, ping counters, log lines and the peer's own counts. Waiting always
 * runs frames, since the hub's threads post to the engine's main-thread queue.
 */
#include <atomic>
#include <map>

#include "foundation/analytics/IAnalyticsModule.h"
#include "foundation/analytics/TarnwickAnalytics.h"
#include "server/hub/SignalRCommunicator.h"
#include "server/silent/SilentConnection.h"
#include "server/silent/SilentConnectionService.h"
#include "tests/server/ServerTestKit.h"
#include "tests/support/HubPeer.h"

namespace carrom::testing {
namespace {

using std::chrono::milliseconds;

struct Event {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    // The first match wins. A missing key gives a text instead of an exception, so a failed
    // comparison shows it plainly, though std::stoi on that text throws.
    std::string Get(const std::string& key) const {
        for (const auto& [name, value] : parameters)
            if (name == key) return value;
        return "(none)";
    }
};

class RecordingModule final : public IAnalyticsModule {
public:
    // Events are appended through this reference, so the vector must outlive the module.
    explicit RecordingModule(std::vector<Event>& events) : _events(events) {}
    void Initialize() override {}
    void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        Event event{eventName, {}};
        for (const auto& [name, value] : parameters) {
            std::string text;
            // Strings and 32-bit integers become text; a value of another type would be recorded
            // as an empty string.
            if (auto* s = std::get_if<std::string>(&value)) text = *s;
            if (auto* i = std::get_if<int32_t>(&value)) text = std::to_string(*i);
            event.parameters.emplace_back(name, text);
        }
        _events.push_back(event);
    }

private:
    std::vector<Event>& _events;
};

class FakeApplication final : public IApplicationObserver {
public:
    SubscriptionToken AddPauseEvent(std::function<void(bool)>) override { return SubscriptionToken::Next(); }
    void RemovePauseEvent(SubscriptionToken) override {}
    // One handler is kept, and a later one replaces it.
    SubscriptionToken AddQuitEvent(std::function<void()> handler) override {
        _quit = std::move(handler);
        return SubscriptionToken::Next();
    }
    // Only notes the call and leaves _quit in place, so HasQuitHandler does not tell whether the
    // handler was removed.
    void RemoveQuitEvent(SubscriptionToken) override { removed = true; }
    void Quit() {
        // Emptying _quit before the call makes a second Quit do nothing, and the local copy keeps
        // the handler alive while it runs.
        if (auto quit = std::exchange(_quit, nullptr)) quit();
    }
    bool HasQuitHandler() const { return static_cast<bool>(_quit); }
    bool removed = false;

private:
    std::function<void()> _quit;
};

// Quick recovery for tests: the protocol client tries at once and after 0.2 and 0.3 s.
SignalRCommunicator::Options FastOptions() {
    SignalRCommunicator::Options options;
    options.keepAliveInterval = milliseconds(200);
    options.serverTimeout = milliseconds(3000);
    // The closing nullopt ends the table: after three tries, with half a second of delays in all,
    // the protocol client gives up and the communicator's own rebuild takes over.
    options.retryDelays = {milliseconds(0), milliseconds(200), milliseconds(300), std::nullopt};
    return options;
}

class HubTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        TarnwickAnalytics::Current().AddModule(std::make_shared<RecordingModule>(events));
    }
    void TearDown() override {
        // The hub's threads must be done before the engine whose main-thread queue they post to goes.
        if (silent) {
            // The silent connection leaves before the communicator it was built on. Both waits run
            // frames, so they need the pump that the base TearDown destroys. Their results are not
            // checked, so the teardown goes on even after a timeout.
            auto quit = silent->DisconnectAsync({});
            WaitFor(*pump, quit);
        }
        if (communicator) {
            auto quit = communicator->DisconnectAsync({});
            WaitFor(*pump, quit);
        }
        silent.reset();
        communicator.reset();
        peer.reset();
        ServerTest::TearDown();
    }

    void Make(bool enabled, std::string url, int pingInterval = 1,
              SignalRCommunicator::Options options = FastOptions()) {
        // The tests connect through service->Initialize afterwards, which leaves room to subscribe
        // to the communicator's signals first and miss none.
        auto settings = std::make_shared<CommunicationSettings>();
        settings->IsEnabled = enabled;
        settings->Url = std::move(url);
        settings->PingInterval = pingInterval;
        communicator = std::make_shared<SignalRCommunicator>(options);
        silent = std::make_shared<SilentConnection>(settings, communicator);
        service = std::make_shared<SilentConnectionService>(silent, application);
    }
    // Returns the first event of that name, or null. The pointer leads into the vector, so a later
    // event can invalidate it; use it before running more frames.
    const Event* Find(const std::string& name) const {
        for (const auto& event : events)
            if (event.name == name) return &event;
        return nullptr;
    }
    bool Until(const std::function<bool()>& done, int ms = 15000) { return WaitUntil(*pump, done, milliseconds(ms)); }

    std::vector<Event> events;
    std::unique_ptr<HubPeer> peer = std::make_unique<HubPeer>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    // Hides the base fixture's member of the same name, which has another type and stays null here
    // because these tests do not call Build.
    std::shared_ptr<SignalRCommunicator> communicator;
    std::shared_ptr<SilentConnection> silent;
    std::shared_ptr<SilentConnectionService> service;
};

TEST_F(HubTest, ALateHubIsReachedThenPingedCountedRecoveredFromADropAndLeftOnQuit) {
    // Starting the peer once yields a port and address. After the stop, connects to that address
    // fail until the peer is started again on the same port.
    peer->Start();
    int port = peer->Port();
    std::string url = peer->Url();
    peer->Stop();
    Make(true, url, 1);
    service->Initialize();
    ASSERT_TRUE(Until([&] { return log.Contains("Failed StartAsync. Try #3"); }));
    EXPECT_FALSE(application->HasQuitHandler()) << "no quit handling while still connecting";
    // Half a second over tells truncation from rounding, which would report 8.
    run->clock->Advance(eng::TimeSpan::FromSeconds(7.5));
    peer->Start(port);
    ASSERT_TRUE(Until([&] { return Find("silent_connect") != nullptr; }));
    EXPECT_EQ(Find("silent_connect")->Get("elapsed"), "7") << "the whole wait, in whole seconds";
    EXPECT_TRUE(log.Contains("Success try"));
    EXPECT_TRUE(application->HasQuitHandler());

    ASSERT_TRUE(Until([&] { return silent->Pings() >= 2 && silent->Pongs() >= 2; }));
    auto invocations = peer->Invocations();
    EXPECT_EQ(invocations.at(0), std::make_pair(std::string("PingMessageType"), std::string("PingMessage")));
    ASSERT_TRUE(Until([&] { return peer->PingsReceived() >= 1; })) << "the protocol's keep-alive";
    peer->Broadcast("News", "Hello");
    int pongs = silent->Pongs();
    ASSERT_TRUE(Until([&] { return silent->Pongs() > pongs; })) << "any message counts";

    peer->DropAll();
    ASSERT_TRUE(Until([&] { return silent->Reconnections() == 1; }));
    // One handshake from the first connect and one after the drop; the tries made while the peer
    // was down reached no hub.
    EXPECT_EQ(peer->Handshakes(), 2u);
    int pings = silent->Pings();
    ASSERT_TRUE(Until([&] { return silent->Pings() > pings; })) << "pings resume after a reconnection";

    application->Quit();
    ASSERT_TRUE(Until([&] { return Find("silent_disconnect") != nullptr; }));
    // No frame runs between taking this reference and its last use, so the vector cannot grow
    // under it by way of the pump.
    const Event& quit = *Find("silent_disconnect");
    EXPECT_EQ(quit.Get("reconnections"), "1");
    // The counters are read after the event, so they match only if nothing more was counted once
    // the disconnect was reported.
    EXPECT_EQ(std::stoi(quit.Get("pings")), silent->Pings());
    EXPECT_EQ(std::stoi(quit.Get("pongs")), silent->Pongs());
    EXPECT_TRUE(application->removed);
    ASSERT_TRUE(Until([&] { return peer->OpenConnections() == 0; })) << "the hub sees the client go";
}

TEST_F(HubTest, ADisabledConnectionConnectsAndReportsNothing) {
    peer->Start();
    Make(false, peer->Url());
    service->Initialize();
    // There is nothing to wait for when nothing should happen, so a fixed run of frames on each
    // side of the quit gives a stray connect or event the chance to show.
    pump->Frames(30);
    application->Quit();
    pump->Frames(30);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(peer->Handshakes(), 0u);
}

TEST_F(HubTest, ARejectedAddressIsAConnectErrorAndQuitReportsNoConnection) {
    // An address with the wrong scheme ends the connect with an error event, unlike an unreachable
    // hub, which is tried again. A quit after that has its own event, apart from
    // silent_disconnect.
    Make(true, "ftp://127.0.0.1/hub");
    service->Initialize();
    ASSERT_TRUE(Until([&] { return Find("silent_connect_error") != nullptr; }));
    application->Quit();
    ASSERT_TRUE(Until([&] { return Find("silent_disconnect_before_connect") != nullptr; }));
}

TEST_F(HubTest, ADropBeyondTheRetriesRebuildsTheConnectionAndAPingIntervalOfZeroIsOneSecond) {
    peer->Start();
    int port = peer->Port();
    Make(true, peer->Url(), 0);
    EXPECT_EQ(silent->PingIntervalSeconds(), 1);
    // Atomic, so the counts hold whichever thread raises the signals.
    std::atomic<int> reconnecting = 0, reconnected = 0;
    auto a = communicator->Reconnecting().Subscribe([&] { ++reconnecting; });
    auto b = communicator->Reconnected().Subscribe([&] { ++reconnected; });
    service->Initialize();
    ASSERT_TRUE(Until([&] { return Find("silent_connect") != nullptr; }));
    peer->Stop();
    // With the peer down, the tries after 0, 0.2 and 0.3 s all fail, and the rebuild then
    // announces itself with a second signal. Nothing has reconnected yet.
    ASSERT_TRUE(Until([&] { return reconnecting == 2; })) << "the protocol client's, then the rebuild's";
    EXPECT_EQ(reconnected, 0);
    int pings = silent->Pings();
    // More than two ping intervals of one second, so a ping timer still running would have raised
    // the count.
    pump->Seconds(2.5);
    EXPECT_EQ(silent->Pings(), pings) << "no pings while reconnecting";
    EXPECT_EQ(Find("silent_ping_error"), nullptr);
    peer->Start(port);
    ASSERT_TRUE(Until([&] { return reconnected == 1; }));
    // The two reconnecting signals belong to one outage and count as one reconnection.
    EXPECT_EQ(silent->Reconnections(), 1);
}

TEST_F(HubTest, SendingWithoutAConnectionFailsAndACancelledConnectIsNotRemembered) {
    auto hub = std::make_shared<SignalRCommunicator>(FastOptions());
    // No frame runs before the check below: without a connection the task is already complete when
    // SendAsync returns, and the error comes out of GetResult.
    auto send = hub->SendAsync("T", "M", {});
    ASSERT_TRUE(send.IsCompleted());
    try {
        send.GetResult();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "HubConnection is not connected.");
    }

    peer->Start();
    int port = peer->Port();
    std::string url = peer->Url();
    peer->Stop();
    eng::CancellationTokenSource cancel;
    auto first = hub->ConnectAsync(url, cancel.Token());
    // Waiting for the first failed try makes sure that the cancel meets a connect already under
    // way, not one yet to begin.
    ASSERT_TRUE(Until([&] { return log.Contains("Failed StartAsync. Try #1"); }));
    cancel.Cancel();
    ASSERT_TRUE(WaitFor(*pump, first));
    EXPECT_TRUE(first.IsCanceled());

    peer->Start(port);
    // The same communicator is used again, so a cancelled task kept from the first call would show
    // here.
    auto second = hub->ConnectAsync(url, {});
    ASSERT_TRUE(WaitFor(*pump, second));
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "a later connect tries afresh";
    auto disconnect = hub->DisconnectAsync({});
    ASSERT_TRUE(WaitFor(*pump, disconnect));
    // Checked without running a frame, so the second disconnect has to be complete on return.
    auto again = hub->DisconnectAsync({});
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "a second disconnect ends at once";
}

TEST_F(HubTest, ASecureHubIsReachedWithTheTestAuthorityAndRefusedWithout) {
    auto cert = TestCertificate::Create();
    peer = std::make_unique<HubPeer>(HubPeer::Options{}, cert.certificate, cert.key);
    peer->Start();
    auto options = FastOptions();
    auto untrusted = std::make_shared<SignalRCommunicator>(options);
    auto refused = untrusted->ConnectAsync(peer->Url(), {});
    // The connect task itself is not awaited, because failed tries are repeated; DisconnectAsync
    // below is what stops them.
    ASSERT_TRUE(Until([&] { return log.Contains("Failed StartAsync. Try #1"); }));
    // The certificate is refused before the hub protocol's handshake begins, so this client adds
    // nothing to the count, and the trusting client below brings it to exactly one.
    EXPECT_EQ(peer->Handshakes(), 0u);
    auto stop = untrusted->DisconnectAsync({});
    ASSERT_TRUE(WaitFor(*pump, stop));

    options.caFile = cert.certificate;
    Make(true, peer->Url(), 1, options);
    service->Initialize();
    ASSERT_TRUE(Until([&] { return silent->Pongs() >= 1; }));
    EXPECT_EQ(peer->Handshakes(), 1u);
    std::filesystem::remove_all(cert.folder);
}

TEST_F(HubTest, EveryFailingConnectFailsWithinTheConnectTimeout) {
    auto cert = TestCertificate::Create();
    // Each case stops the connect at a different stage: the socket, the upgrade's status, the TLS
    // handshake, and an upgrade left unanswered. The last gets no reply at all, so there the
    // connect timeout has to end the try.
    struct Case {
        std::string name;
        HubPeer::Options options;
        bool tls;
        bool stopped;
    } cases[] = {
        {"refused", {}, false, true},
        {"503", {.upgradeStatus = 503}, false, false},
        {"untrusted certificate", {}, true, false},
        {"no answer", {.silentUpgrade = true}, false, false},
    };
    for (const auto& c : cases) {
        peer = c.tls ? std::make_unique<HubPeer>(c.options, cert.certificate, cert.key)
                     : std::make_unique<HubPeer>(c.options);
        peer->Start();
        if (c.stopped) peer->Stop();
        auto options = FastOptions();
        options.connectTimeout = milliseconds(1500);
        auto hub = std::make_shared<SignalRCommunicator>(options);
        // A "Try #1" line left by the case before would end the wait below at once.
        log.Clear();
        auto started = std::chrono::steady_clock::now();
        eng::CancellationTokenSource cancel;
        auto connect = hub->ConnectAsync(peer->Url(), cancel.Token());
        ASSERT_TRUE(Until([&] { return log.Contains("Failed StartAsync. Try #1"); }, 20000)) << c.name;
        auto took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
        // The 1500 ms timeout plus a second of slack for slow machines, so the first failure must
        // be logged in under 2500 ms.
        EXPECT_LT(took.count(), 1500 + 1000) << c.name;
        // A connect to an unreachable hub goes on trying, so the cancel is what lets the wait
        // below finish.
        cancel.Cancel();
        ASSERT_TRUE(WaitFor(*pump, connect)) << c.name;
        peer.reset();
    }
    std::filesystem::remove_all(cert.folder);
}

TEST_F(HubTest, AHubAnswering503IsRetriedByTheTableAndThenEveryTwoSeconds) {
    peer->Start();
    // retryDelays is left alone here, so the communicator's default table is what gets measured,
    // not the short one of FastOptions.
    SignalRCommunicator::Options options;
    options.keepAliveInterval = milliseconds(200);
    options.serverTimeout = milliseconds(3000);
    Make(true, peer->Url(), 1, options);
    std::atomic<int> reconnecting = 0, reconnected = 0;
    auto a = communicator->Reconnecting().Subscribe([&] { ++reconnecting; });
    auto b = communicator->Reconnected().Subscribe([&] { ++reconnected; });
    service->Initialize();
    ASSERT_TRUE(Until([&] { return Find("silent_connect") != nullptr; }));

    // Set before the drop, because the first retry comes without delay and must already meet the
    // 503.
    peer->SetUpgradeStatus(503);
    auto dropped = std::chrono::steady_clock::now();
    peer->DropAll();
    // The five tries of the table, on the wall clock, then the rebuilt connection's, whose two seconds
    // between tries go by the frame clock.
    ASSERT_TRUE(Until([&] { return peer->UpgradeRequests().size() >= 1 + 5 + 2; }, 30000));
    EXPECT_EQ(reconnecting, 2) << "the protocol client's, then the rebuild's";
    auto tries = peer->UpgradeRequests();
    // Entry 0 was the first, successful connect. Putting the time of the drop there makes the
    // first gap run from the drop to the first retry.
    tries[0] = dropped;
    // Five gaps for the table's tries, then 0 because the rebuilt connection tries at once. The
    // gap before its second try is left out, since the frame clock does not keep wall time.
    const int expected[] = {0, 2000, 3000, 2000, 3000, 0};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // For i = 1 this is the time from the first retry to the second, which must lie from 1950
        // up to, but not including, 2700 ms.
        auto gap = std::chrono::duration_cast<milliseconds>(tries[i + 1] - tries[i]).count();
        EXPECT_GE(gap, expected[i] - 50) << "try " << i + 1;
        EXPECT_LT(gap, expected[i] + 700) << "try " << i + 1;
    }
    // Zero lets upgrades succeed again, so the rebuilt connection's next try gets through and
    // closes the outage as one reconnection.
    peer->SetUpgradeStatus(0);
    ASSERT_TRUE(Until([&] { return reconnected == 1; }));
    EXPECT_EQ(silent->Reconnections(), 1);
}

}  // namespace
}  // namespace carrom::testing
