/*
 * Drives the advertisement service over a desktop ad network whose screen is played by the test: a
 * presenter keeps the close callback until the test calls it. Start builds the configuration, the
 * network and the service in that order and runs the service's setup. Settle then alternates
 * between the network's thread and the main thread, because the network works on the one and
 * callers are released on the other. With that in place the tests follow a request from the
 * decision to show, through the close or failure, to the caller's release, the messages on the bus
 * and the cool-down. The last tests replace the configuration with a fetched document.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/json/JsonRead.h"
#include "engine/sdk/ads/DesktopAdNetwork.h"
#include "engine/tasks/Task.h"
#include "foundation/game/ConfigAsset.h"
#include "foundation/game/HideBannerEventMessage.h"
#include "foundation/game/ShowBannerEventMessage.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "store/ads/AdsService.h"
#include "store/ads/WatchedInterstitialAdEventMessage.h"
#include "store/ads/WatchedRewardedAdEventMessage.h"
#include "tests/store/StoreTestKit.h"

namespace carrom {
namespace {

using eng::sdk::AdCreative;
using eng::sdk::AdNetworkSettings;
using eng::sdk::AdType;
using eng::sdk::DesktopAdNetwork;

// Keeps the advertisement "on screen" until the test closes it, as a player would.
struct ScriptedPresenter final : eng::sdk::IAdPresenter {
    // The callback is stored and not called, so the advertisement stays open for as many frames as
    // a test needs.
    bool Present(const AdCreative& creative, std::function<void(bool)> closed) override {
        shown.push_back(creative.type);
        close = std::move(closed);
        return true;
    }
    bool PresentBanner(const AdCreative&) override {
        bannerShown = true;
        return true;
    }
    void HideBanner() override { bannerShown = false; }
    // The callback is moved out and the field cleared before the call, so a new Present made
    // during the call can store its own callback without losing it. Call this only while an
    // advertisement is open: an empty std::function throws when called.
    void Close(bool finished) {
        auto c = std::move(close);
        close = nullptr;
        c(finished);
    }

    std::vector<AdType> shown;
    std::function<void(bool)> close;
    bool bannerShown = false;
};

// A configuration under which an interstitial can be shown. The placements carry a chance in
// percent, so 100 passes and 0 does not, and the Timeout of 30000 milliseconds is a cool-down of
// 30 seconds. Tests change one field at a time from here.
AdsConfig ActiveConfig() {
    AdsConfig config;
    config.AdModuleActive = true;
    config.AppKey = "remote-key";
    config.InterstitialPlacements = {{"WIN_SCREEN", 100}, {"NEVER", 0}};
    config.BannerPlacements = {{"GAME_SCREEN", 100}};
    config.Timeout = 30000;
    config.AdsFreeGamesSpan = 0;
    return config;
}

// With all delays at zero a load needs no waiting, so Settle is enough to have an advertisement
// ready. Passing false gives a network that has none to offer.
AdNetworkSettings Fast(bool fill = true) {
    AdNetworkSettings settings;
    for (auto* unit : {&settings.banner, &settings.interstitial, &settings.rewardedVideo}) {
        unit->fill = fill;
        unit->loadDelayMs = 0;
        unit->retryDelayMs = 0;
    }
    return settings;
}

// A test may call Start several times if it calls Teardown in between. The presenter is handed to
// the network inside Start, so a new one has to be set before that call.
class AdsServiceTest : public testing::StoreTest {
protected:
    // Builds the service over a desktop network with these settings and starts it.
    void Start(AdsConfig config, AdNetworkSettings settings = Fast(), AdsConfigCreator::Fetch fetch = nullptr) {
        GlobalConfig data;
        data.AdsConfig = std::move(config);
        _config = Config(data);
        _network = std::make_shared<DesktopAdNetwork>(settings, _presenter);
        auto creator = std::make_shared<AdsConfigCreator>(std::make_shared<JsonTextSerializer>(), std::move(fetch));
        _service = std::make_shared<AdsService>(_bus, _save, creator, _config, _network, _engine->MainThread());
        // The setup task is not awaited here; the Settle below runs the frames and network work it
        // needs to finish.
        eng::Forget(_service->SetupConfigAsync());
        Settle();
    }
    // Lets the network's thread and the main thread catch up with each other.
    void Settle() {
        // One round runs the network's waiting work and then a frame for what it passed to the
        // main thread. That frame may ask the network for something new, such as the next load, so
        // further rounds follow.
        for (int i = 0; i < 3; ++i) {
            _network->Flush();
            Frame();
        }
    }
    // The service is released before the network it was built on. The tests that loop over cases
    // also call this themselves, so that each case starts with a new pair.
    void Teardown() override {
        _service.reset();
        _network.reset();
    }
    template <class T>
    int& Count() {
        // The integer lives on the heap and is shared with the subscription, so the returned
        // reference stays valid when the vector of counters grows. Each call subscribes anew and
        // counts from zero.
        auto counter = std::make_shared<int>(0);
        _tokens.push_back(_bus->Subscribe<T>([counter] { ++*counter; }));
        _counters.push_back(counter);
        return *counter;
    }

    std::shared_ptr<ScriptedPresenter> _presenter = std::make_shared<ScriptedPresenter>();
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<DesktopAdNetwork> _network;
    std::shared_ptr<AdsService> _service;
    std::vector<SubscriptionToken> _tokens;
    std::vector<std::shared_ptr<int>> _counters;
};

TEST_F(AdsServiceTest, AWatchedInterstitialReleasesTheCallerOnTheMainThreadAndStartsTheCooldown) {
    // The number of finished games must be above the ad-free span: with a span of 0, one game is
    // enough and none would not be.
    _save->Data().Stats.gamePlayed = 1;
    Start(ActiveConfig());
    int& watched = Count<WatchedInterstitialAdEventMessage>();
    std::thread::id calledOn;
    int continued = 0;
    _service->ShowInterstitial("WIN_SCREEN", [&] {
        ++continued;
        calledOn = std::this_thread::get_id();
    });
    // The presenter is reached within the ShowInterstitial call itself, so no Settle is needed
    // before this check.
    ASSERT_EQ(_presenter->shown, std::vector<AdType>{AdType::Interstitial});
    Settle();
    EXPECT_FALSE(_service->IsCanShow()) << "the cool-down runs from the moment it was shown";
    EXPECT_EQ(continued, 0) << "the caller waits while the advertisement is on screen";

    _presenter->Close(true);
    Settle();
    EXPECT_EQ(continued, 1);
    // Frames run on the test's thread, so equal ids prove that the callback did not come straight
    // from the network's thread.
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(watched, 1);

    // A second request inside the cool-down goes on at once, without an advertisement.
    int second = 0;
    _service->ShowInterstitial("WIN_SCREEN", [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(_presenter->shown.size(), 1u);

    // The cool-down counts game time only: it stands still at time scale 0.
    eng::Time::SetTimeScale(0);
    // Forty frames of one second exceed the 30-second cool-down, so it would be over here if it
    // counted real frame time.
    for (int i = 0; i < 40; ++i) Frame(1.0);
    EXPECT_FALSE(_service->IsCanShow());
    eng::Time::SetTimeScale(1);
    // At normal scale 400 steps of 0.1 give up to 40 seconds of game time, enough for the 30
    // seconds still to run.
    for (int i = 0; i < 400 && !_service->IsCanShow(); ++i) Frame(0.1);
    EXPECT_TRUE(_service->IsCanShow());
}

// The configured cool-down is in milliseconds: the shipped one lets the next interstitial show a few
// seconds after the last, not hours later.
TEST_F(AdsServiceTest, TheShippedCooldownIsCountedInMilliseconds) {
    const std::string shipped =
        ConfigAsset::ReadText("GlobalConfig.json", std::filesystem::path(CARROM_SOURCE_DIR) / "assets" / "config");
    const int timeout = eng::ReadJson(shipped).at("AdsConfig").at("Timeout").get<int>();
    // A value meant as seconds, such as 30, would fail here before the timing below is measured.
    ASSERT_GT(timeout, 1000);
    _save->Data().Stats.gamePlayed = 1;
    AdsConfig config = ActiveConfig();
    config.Timeout = timeout;
    Start(config);
    _service->ShowInterstitial("WIN_SCREEN", [] {});
    Settle();
    _presenter->Close(true);
    Settle();
    ASSERT_FALSE(_service->IsCanShow());
    const double started = eng::Time::GameTime();
    // The limit is 1200 steps of 0.1, or 120 seconds of game time, so a cool-down that is far too
    // long ends the loop instead of hanging the test.
    for (int i = 0; i < 1200 && !_service->IsCanShow(); ++i) Frame(0.1);
    const double cooled = eng::Time::GameTime() - started;
    EXPECT_TRUE(_service->IsCanShow()) << "still cooling down after two minutes";
    // Time moves in steps of 0.1 second, so the end is noticed up to a step late; the tolerance
    // leaves room for that and for the frames spent in Settle before the measuring began.
    EXPECT_NEAR(cooled, timeout / 1000.0, 0.25) << "seconds of cool-down for a Timeout of " << timeout;
}

// Each row spoils one condition of an otherwise showable interstitial. The name in the last row
// differs from a configured one only in case, so placements are matched exactly.
TEST_F(AdsServiceTest, InterstitialsThatAreNotShownReleaseTheCallerAtOnce) {
    struct Case {
        const char* what;
        bool active;
        bool fill;
        int gamesPlayed;
        int freeSpan;
        const char* placement;
    } cases[] = {
        {"module off", false, true, 5, 0, "WIN_SCREEN"},
        {"not filled", true, false, 5, 0, "WIN_SCREEN"},
        {"within the ad-free games", true, true, 3, 3, "WIN_SCREEN"},
        {"chance 0", true, true, 5, 0, "NEVER"},
        {"unknown placement", true, true, 5, 0, "win_screen"},
    };
    for (const Case& c : cases) {
        // A fresh presenter per case keeps the list of shown advertisements free of earlier rows.
        _presenter = std::make_shared<ScriptedPresenter>();
        AdsConfig config = ActiveConfig();
        config.AdModuleActive = c.active;
        config.AdsFreeGamesSpan = c.freeSpan;
        _save->Data().Stats.gamePlayed = c.gamesPlayed;
        Start(config, Fast(c.fill));
        int continued = 0;
        _service->ShowInterstitial(c.placement, [&] { ++continued; });
        // There is no Settle before this check: a refused interstitial releases the caller inside
        // the call.
        EXPECT_EQ(continued, 1) << c.what;
        EXPECT_TRUE(_presenter->shown.empty()) << c.what;
        Teardown();
    }
}

TEST_F(AdsServiceTest, TheFourthFinishedMatchIsThePastTheAdFreeSpanOfThree) {
    AdsConfig config = ActiveConfig();
    config.AdsFreeGamesSpan = 3;
    _save->Data().Stats.gamePlayed = 4;
    Start(config);
    // A null callback is accepted. Four games against a span of three is the first count that
    // shows one; three against three, in the table above, does not.
    _service->ShowInterstitial("WIN_SCREEN", nullptr);
    EXPECT_EQ(_presenter->shown.size(), 1u);
}

TEST_F(AdsServiceTest, AnInterstitialThatBreaksDownAfterItWasAcceptedStillReleasesTheCaller) {
    _save->Data().Stats.gamePlayed = 1;
    AdNetworkSettings settings = Fast();
    // The network takes the request and reports the failure afterwards, so the caller is still
    // waiting right after the call and is released by a later frame.
    settings.interstitial.failShowAfterAccept = true;
    Start(ActiveConfig(), settings);
    int& watched = Count<WatchedInterstitialAdEventMessage>();
    int continued = 0;
    _service->ShowInterstitial("WIN_SCREEN", [&] { ++continued; });
    EXPECT_EQ(continued, 0);
    Settle();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(watched, 0);
    // The cool-down starts with the actual showing, not with the request, so a breakdown leaves
    // the next interstitial free to show.
    EXPECT_TRUE(_service->IsCanShow()) << "no cool-down for an advertisement never seen";
}

TEST_F(AdsServiceTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    Start(ActiveConfig());
    int& watched = Count<WatchedRewardedAdEventMessage>();
    ASSERT_TRUE(_service->IsRewardedAvailable());

    int rewarded = 0;
    int continued = 0;
    // The first callback is the reward and the second releases the caller. The second runs however
    // the video ends, the first only when it was finished.
    _service->ShowRewarded([&] { ++rewarded; }, [&] { ++continued; });
    _presenter->Close(false);  // closed early
    Settle();
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(watched, 0);

    ASSERT_TRUE(_service->IsRewardedAvailable()) << "the next video loads after the close";
    _service->ShowRewarded([&] { ++rewarded; }, [&] { ++continued; });
    _presenter->Close(true);
    Settle();
    EXPECT_EQ(rewarded, 1);
    // The totals cover both videos: two releases but one reward, because the first video was
    // closed early.
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(watched, 1);
}

// After each video the next one loads for a while, as the shipped settings have it: none can be shown
// meanwhile, but one is expected, so the offers of a video may stay.
TEST_F(AdsServiceTest, WhileTheNextVideoLoadsNoneIsAvailableButOneIsExpected) {
    AdNetworkSettings settings = Fast();
    // The delay outlasts the Settle in Start, which leaves time to look at the service while a
    // video is still loading.
    settings.rewardedVideo.loadDelayMs = 300;
    Start(ActiveConfig(), settings);
    EXPECT_FALSE(_service->IsRewardedAvailable());
    EXPECT_TRUE(_service->IsRewardedExpected()) << "the first one loads";
    // The network is flushed along with the waiting, so that the finished load can reach the
    // service.
    ASSERT_TRUE(RunUntil([&] { return _service->IsRewardedAvailable(); }, [&] { _network->Flush(); }));
    _service->ShowRewarded([] {}, [] {});
    EXPECT_TRUE(_service->IsRewardedExpected()) << "on screen";
    _presenter->Close(true);
    Settle();
    EXPECT_FALSE(_service->IsRewardedAvailable()) << "the next one is being loaded";
    EXPECT_TRUE(_service->IsRewardedExpected());
    ASSERT_TRUE(RunUntil([&] { return _service->IsRewardedAvailable(); }, [&] { _network->Flush(); }));
}

// A caller of a rewarded video is always released here, and the player is told by a popup, whether
// the refusal comes at once or after the network had accepted.
TEST_F(AdsServiceTest, ARewardedVideoThatCannotBeShownReleasesTheCallerAndShowsTheFailPopup) {
    struct Case {
        const char* what;
        bool active;
        bool fill;
        bool breaksDown;
    } cases[] = {
        {"module off", false, true, false},
        {"not filled", true, false, false},
        {"broken down after it was accepted", true, true, true},
    };
    for (const Case& c : cases) {
        _presenter = std::make_shared<ScriptedPresenter>();
        AdsConfig config = ActiveConfig();
        config.AdModuleActive = c.active;
        AdNetworkSettings settings = Fast(c.fill);
        settings.rewardedVideo.failShowAfterAccept = c.breaksDown;
        Start(config, settings);
        int& failPopups = Count<ShowFailPopupMessage>();
        // The breakdown row is the only one with a loaded video, so its flag also serves as the
        // expected availability. The other two rows have nothing to show and nothing on the way.
        EXPECT_EQ(_service->IsRewardedAvailable(), c.breaksDown) << c.what;
        EXPECT_EQ(_service->IsRewardedExpected(), c.breaksDown) << c.what;
        int rewarded = 0;
        int continued = 0;
        _service->ShowRewarded([&] { ++rewarded; }, [&] { ++continued; });
        // Needed for the breakdown row, whose failure arrives after the call has returned.
        Settle();
        EXPECT_EQ(continued, 1) << c.what;
        EXPECT_EQ(rewarded, 0) << c.what;
        EXPECT_EQ(failPopups, 1) << c.what;
        Teardown();
    }
}

TEST_F(AdsServiceTest, TheBannerShowsAtItsPlacementAndIsAnnouncedOnTheMainThread) {
    Start(ActiveConfig());
    int& shown = Count<ShowBannerEventMessage>();
    int& hidden = Count<HideBannerEventMessage>();
    _service->ShowBanner("WIN_SCREEN");  // not a banner placement
    Settle();
    EXPECT_FALSE(_presenter->bannerShown);
    _service->ShowBanner("GAME_SCREEN");
    // Showing is announced when the network's report has crossed to the main thread, while hiding
    // below takes effect and is announced within the call.
    EXPECT_EQ(shown, 0) << "announced once the network reports it, a frame later";
    Settle();
    EXPECT_TRUE(_presenter->bannerShown);
    EXPECT_EQ(shown, 1);
    _service->HideBanner();
    EXPECT_FALSE(_presenter->bannerShown);
    EXPECT_EQ(hidden, 1);
}

TEST_F(AdsServiceTest, TheExternalDocumentReplacesTheSectionButTheNetworkKeepsTheRemoteKey) {
    std::string document = R"({"AdModuleActive": false, "AppKey": "external-key"})";
    AdsConfig config = ActiveConfig();
    config.ExternalConfigUrl = "http://127.0.0.1:1/ads.json";
    std::string asked;
    // The address is taken by value, because a coroutine's reference parameter could outlive the
    // caller's string. The captured locals live until Start has settled and beyond.
    Start(config, Fast(), [&](std::string url) -> eng::Task<std::string> {
        asked = url;
        co_return document;
    });
    EXPECT_EQ(asked, config.ExternalConfigUrl);
    EXPECT_FALSE(_service->Config().AdModuleActive);
    EXPECT_EQ(_service->Config().AppKey, "external-key");
    // The network is started from the remote section, so switching the module off in the document
    // comes too late to prevent it, but it does stop the showing of advertisements.
    EXPECT_TRUE(_network->IsInitialized()) << "initialised although the module is now off";
    EXPECT_TRUE(_network->MutesVideoWhenCallMuted());
    EXPECT_FALSE(_service->IsRewardedAvailable());
    int continued = 0;
    // Nine games against a span of 0 rule out the ad-free games as the reason, which leaves the
    // module being off.
    _save->Data().Stats.gamePlayed = 9;
    _service->ShowInterstitial("WIN_SCREEN", [&] { ++continued; });
    EXPECT_EQ(continued, 1);
}

TEST_F(AdsServiceTest, AnUnreachableOrEmptyExternalDocumentKeepsTheRemoteSection) {
    // The first pass returns an empty text and the second throws inside the coroutine. Both must
    // end with the configuration that was there before the fetch.
    for (int failing = 0; failing < 2; ++failing) {
        AdsConfig config = ActiveConfig();
        config.ExternalConfigUrl = "http://127.0.0.1:1/ads.json";
        Start(config, Fast(), [failing](std::string) -> eng::Task<std::string> {
            if (failing) throw std::runtime_error("connection refused");
            co_return "";
        });
        EXPECT_TRUE(_service->Config().AdModuleActive) << failing;
        EXPECT_EQ(_service->Config().AppKey, "remote-key") << failing;
        EXPECT_TRUE(_network->IsInitialized()) << failing;
        Teardown();
    }
}

}  // namespace
}  // namespace carrom
