/*
 * Takes an advertisement network through loading, showing and closing, and compares what it
 * reports with what the window shows. A test sets a listener where it needs events, calls
 * Initialize with a key and the wanted types, and calls Flush before it looks at the outcome,
 * because reports arrive on the network's own thread. Showing goes through a presenter that draws
 * in a headless game window, which the driver advances, taps and photographs.
 */
#include "engine/sdk/ads/DesktopAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/sdk/ads/HouseAdPresenter.h"
#include "tests/support/Picture.h"
#include "tests/support/UiDriver.h"

namespace eng::sdk {
namespace {

using carrom::testing::Picture;
using carrom::testing::Rgb;
using carrom::testing::UiDriver;

// What the network reported, and from which threads.
struct Reports {
    // Guards the two lists, which the network's thread appends to while the test's thread may be
    // searching them.
    std::mutex mutex;
    std::vector<std::string> events;
    // One entry for each event, at the same index, because both are appended under one lock.
    std::vector<std::thread::id> threads;
    int rewardAmount = 0;

    // The callbacks capture this object by pointer, so it must outlive the network that calls
    // them; the tests declare it before the network for that reason.
    AdNetworkListener Listener() {
        AdNetworkListener l;
        // Each callback holds a copy of this helper and turns its arguments into one line of text,
        // such as "closed RewardedVideo early", which the tests then match exactly.
        auto add = [this](std::string event) {
            std::lock_guard lock(mutex);
            events.push_back(std::move(event));
            threads.push_back(std::this_thread::get_id());
        };
        // Only the number of errors is kept: "initialized 0" is a clean start and "initialized 1"
        // a start with one error.
        l.initialized = [add](std::vector<std::string> errors) { add("initialized " + std::to_string(errors.size())); };
        l.loaded = [add](AdType t) { add("loaded " + std::string(AdTypeName(t))); };
        l.loadFailed = [add](AdType t, std::string) { add("loadFailed " + std::string(AdTypeName(t))); };
        l.shown = [add](AdType t) { add("shown " + std::string(AdTypeName(t))); };
        l.showFailed = [add](AdType t, std::string) { add("showFailed " + std::string(AdTypeName(t))); };
        l.closed = [add](AdType t, bool finished) {
            add("closed " + std::string(AdTypeName(t)) + (finished ? " finished" : " early"));
        };
        // The amount is stored apart from the event's text, so that Count("rewarded") finds
        // rewards of whatever size.
        l.rewarded = [this, add](int amount, std::string) {
            rewardAmount = amount;
            add("rewarded");
        };
        return l;
    }
    bool Has(const std::string& event) {
        std::lock_guard lock(mutex);
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    int Count(const std::string& event) {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// Gives all three kinds of advertisement the same behaviour. With fill false a request ends
// without an advertisement; the length of 3 seconds is what the timed test below counts against.
AdNetworkSettings Settings(int loadDelayMs, bool fill = true) {
    AdNetworkSettings settings;
    for (auto* unit : {&settings.banner, &settings.interstitial, &settings.rewardedVideo}) {
        unit->fill = fill;
        unit->loadDelayMs = loadDelayMs;
        unit->retryDelayMs = 0;
        unit->lengthSeconds = 3;
    }
    settings.rewardAmount = 5;
    return settings;
}

// A headless game window with one scene, and the house advertisements shown over it.
struct Window {
    // The driver is built on the engine, so the engine must be declared first: members are
    // initialised in the order of their declaration, not of this list.
    Window() : engine(Options()), driver(engine) {
        engine.Scenes().Register("Game", [](Scene& scene) {
            auto& camera = SceneObject::Create("Main Camera", scene);
            camera.SetTag(std::string(Camera::MainCameraTag));
            // In 8-bit channels this green is about 61, 173, 89, or 3dad59 in hex, the colour the
            // banner test looks for where the game stays visible.
            camera.AddComponent<Camera>().SetBackgroundColor({0.24f, 0.68f, 0.35f, 1});
        });
        engine.Scenes().LoadSceneImmediate("Game");
        driver.Frames(2);
    }
    static EngineOptions Options() {
        EngineOptions options;
        options.backend = Backend::Headless;
        return options;
    }
    Engine engine;
    UiDriver driver;
    std::shared_ptr<HouseAdPresenter> presenter = std::make_shared<HouseAdPresenter>();
};

TEST(DesktopAdNetwork, LoadsAfterItsDelayAndReportsFromItsOwnThread) {
    Reports reports;
    // No presenter is passed, as this test only loads and never gets as far as a picture.
    DesktopAdNetwork network(Settings(60), nullptr);
    network.SetListener(reports.Listener());
    network.Initialize("key", {AdType::Interstitial, AdType::RewardedVideo});
    // Read straight after Initialize, well within the 60 ms delay; the banner was not in the list
    // of types, so it stays unrequested.
    EXPECT_EQ(network.State(AdType::Interstitial), AdLoadState::Loading);
    EXPECT_EQ(network.State(AdType::Banner), AdLoadState::NotRequested);
    EXPECT_FALSE(network.Show(AdType::Interstitial)) << "nothing to show while it loads";
    EXPECT_TRUE(network.IsExpected(AdType::Interstitial)) << "but one is on its way";
    EXPECT_FALSE(network.IsExpected(AdType::Banner)) << "never asked for";
    // Twice the load delay, which leaves room for a slow machine before the results are checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    network.Flush();
    EXPECT_TRUE(network.IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(network.IsLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(reports.Has("initialized 0"));
    EXPECT_TRUE(reports.Has("loaded Interstitial"));
    for (auto id : reports.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DesktopAdNetwork, AnUnfilledRequestFailsToLoadAndAWrongKeyLoadsNothing) {
    Reports reports;
    // The false turns filling off, so the request is answered at once, but with nothing to show.
    DesktopAdNetwork unfilled(Settings(0, false), nullptr);
    unfilled.SetListener(reports.Listener());
    unfilled.Initialize("key", {AdType::Interstitial});
    unfilled.Flush();
    EXPECT_EQ(unfilled.State(AdType::Interstitial), AdLoadState::NoFill);
    EXPECT_TRUE(reports.Has("loadFailed Interstitial"));
    EXPECT_FALSE(unfilled.Show(AdType::Interstitial));
    EXPECT_FALSE(unfilled.IsExpected(AdType::Interstitial)) << "none will come";

    Reports keyed;
    AdNetworkSettings settings = Settings(0);
    // Once the settings name a key, Initialize must be given the same one. The mismatch below
    // still reports initialisation, with one error, and no request is made, which is why the state
    // is NotRequested and not NoFill.
    settings.appKey = "right";
    DesktopAdNetwork network(settings, nullptr);
    network.SetListener(keyed.Listener());
    network.Initialize("wrong", {AdType::Interstitial});
    network.Flush();
    EXPECT_TRUE(keyed.Has("initialized 1"));
    EXPECT_EQ(network.State(AdType::Interstitial), AdLoadState::NotRequested);
}

TEST(DesktopAdNetwork, AHouseAdCoversTheGameForItsLengthAndItsCloseButtonEndsItEarly) {
    Window window;
    Reports reports;
    DesktopAdNetwork network(Settings(0), window.presenter);
    network.SetListener(reports.Listener());
    network.Initialize("key", {AdType::Interstitial, AdType::RewardedVideo});
    network.Flush();

    // Watched: it stays its length on real time, even with the game's time stopped, then closes.
    Time::SetTimeScale(0);
    ASSERT_TRUE(network.Show(AdType::RewardedVideo));
    EXPECT_EQ(network.State(AdType::RewardedVideo), AdLoadState::Showing);
    EXPECT_TRUE(network.IsExpected(AdType::RewardedVideo)) << "the next one loads once this one closes";
    window.driver.Seconds(1);
    auto shot = window.driver.Screenshot("rewarded");
    Picture picture(shot);
    EXPECT_TRUE(picture.At(270, 480).Near(Rgb::Hex(0x24395c), 12)) << "the ad's panel at the centre";
    Vec2 close = window.driver.ScreenPointOf("HouseAd/CloseButton");
    EXPECT_TRUE(picture.At(int(close.x), int(close.y) - 25).Near(Rgb::Hex(0xc8323a), 12)) << "the close button";
    // The game's green has 173 in its green channel and this cover only 33, so a gap in the cover
    // could not pass within a tolerance of 20.
    EXPECT_TRUE(picture.At(5, 900).Near(Rgb::Hex(0x14213d), 20)) << "the game is covered edge to edge";
    // With the second already passed this makes 3.2 seconds, just over the advertisement's length
    // of 3.
    window.driver.Seconds(2.2);
    // The time scale is set through a static call and not on this window, so it is put back before
    // the rest of the test runs.
    Time::SetTimeScale(1);
    network.Flush();
    EXPECT_EQ(window.driver.Find("HouseAd"), nullptr);
    EXPECT_TRUE(reports.Has("rewarded"));
    EXPECT_EQ(reports.rewardAmount, 5);
    EXPECT_TRUE(reports.Has("closed RewardedVideo finished"));

    // Closed early with its button: no reward, and the next one loads.
    network.Flush();
    // Nobody called Initialize again, so this one was requested by the network itself after the
    // first had closed.
    ASSERT_TRUE(network.IsLoaded(AdType::RewardedVideo));
    ASSERT_TRUE(network.Show(AdType::RewardedVideo));
    // Half a second of the 3 seconds, so the tap comes clearly before the advertisement's own end.
    window.driver.Seconds(0.5);
    window.driver.Tap("HouseAd/CloseButton");
    window.driver.Frames(2);
    network.Flush();
    EXPECT_EQ(window.driver.Find("HouseAd"), nullptr);
    EXPECT_TRUE(reports.Has("closed RewardedVideo early"));
    // Still the one reward from the advertisement watched to its end; closing early added none.
    EXPECT_EQ(reports.Count("rewarded"), 1);

    // This one was loaded by the first Initialize and has waited through both rewarded videos.
    ASSERT_TRUE(network.Show(AdType::Interstitial));
    window.driver.Tap("HouseAd/CloseButton");
    network.Flush();
    EXPECT_TRUE(reports.Has("closed Interstitial finished")) << "an interstitial's close is a close";
}

TEST(DesktopAdNetwork, TheBannerRunsAlongTheBottomUntilHidden) {
    Window window;
    DesktopAdNetwork network(Settings(0), window.presenter);
    // No listener is set here: the network must work without one, and the test reads its state
    // directly.
    network.Initialize("key", {AdType::Banner});
    network.Flush();
    ASSERT_TRUE(network.Show(AdType::Banner));
    Picture picture(window.driver.Screenshot("banner"));
    EXPECT_TRUE(picture.At(20, 950).Near(Rgb::Hex(0x24395c), 12)) << "the strip at the bottom";
    // Same column as the strip but higher up, where the scene's background colour must still show,
    // unlike under a full-screen advertisement.
    EXPECT_TRUE(picture.At(20, 400).Near(Rgb::Hex(0x3dad59), 12)) << "the game above it stays seen";
    network.HideBanner();
    window.driver.Frames(2);
    EXPECT_EQ(window.driver.Find("HouseBanner"), nullptr);
    // Hiding puts the banner back to loaded rather than using it up, so it needs no new request.
    EXPECT_TRUE(network.IsLoaded(AdType::Banner));
}

}  // namespace
}  // namespace eng::sdk
