/*
 * Gives a friends test one object that starts the server, wires the services, builds the page and
 * then reads or taps what is on it. Build does the wiring as a callback handed to the menu screen,
 * and the constructor adds the popups afterwards. A test calls SignIn if it needs an account, then
 * Open, then waits with Until for what the server's answers change on screen. The row lookups give
 * only what is shown, so a test sees the lists as a player would.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/ManualClock.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/core/GlobalEventBus.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "server/AuthenticatedServerCommunicator.h"
#include "server/ServerCommunicator.h"
#include "server/auth/AuthenticationService.h"
#include "server/http/HttpService.h"
#include "social/FriendsService.h"
#include "social/SocialScreens.h"
#include "social/friends/ui/FriendsPopups.h"
#include "social/friends/ui/FriendsScreen.h"
#include "social/friends/ui/FriendsTabs.h"
#include "social/notifications/FriendsInfoPopup.h"
#include "social/notifications/FriendsNotificationsEngine.h"
#include "social/sprites/SpriteCash.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/social/FriendRows.h"
#include "tests/support/GameServer.h"
#include "tests/support/TestOutput.h"

namespace carrom::testing {

// A fixed identity, so every run signs in as the same device.
class FriendsDevice final : public DeviceInfoProvider {
public:
    DeviceInfo GetInfo() const override { return DeviceInfo("device-friends-1", "Android"); }
};

// The friends screen in a menu scene of its own, against a game server on 127.0.0.1: the device signs
// in, the friends service, the toasts and the configuration are the project's, and the clock is moved
// by hand.
struct FriendsRun {
    // The callback is given the screen as a parameter because the member named screen may still be
    // under construction when it runs. Tests that need real drawing pass the window backend.
    explicit FriendsRun(eng::Backend backend = eng::Backend::Headless)
        : screen([this](MenuScreen& s, eng::Scene& scene, eng::SceneObject&) { Build(s, scene); }, "Main", backend) {
        FriendsScreen::AddPopups(*screen.popups);
        // A row's avatar opens the profile, as it does on the main menu.
        auto& catalog = eng::AssetCatalog::Current();
        // Templates already in the current catalogue are left as they are, so a later run does not
        // register them twice.
        if (!catalog.HasTemplate(GamePopups::KeyOf("ProfilePopup"))) SocialScreens::RegisterTemplates(catalog);
        screen.popups->AddPopup("ProfilePopup", GamePopups::KeyOf("ProfilePopup"));
        // The scene's popups draw over the friends page, as the main menu's popup canvas does.
        screen.canvas->GetComponent<eng::Canvas>()->SetSortOrder(10);
        screen.driver.Frames(2);
    }

    void Build(MenuScreen& s, eng::Scene& scene) {
        // The hand-moved clock is in place, at a fixed noon, before any service is made that might
        // read the time.
        s.engine.Service<eng::Clock>().SetSource(clock);
        clock->SetUtcNow(eng::DateTime::FromCivil(2026, 3, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc));
        // Started before the configuration is filled, because its address goes into BaseUrl.
        server.Start();
        config = RemoteGlobalConfig::CreateShipped(SourceAssets() / "config");
        GlobalConfig data = config->Data();
        data.ServerCommunicatorConfig.BaseUrl = server.BaseUrl();
        data.ServerCommunicatorConfig.ServerIsEnabled = true;
        data.ServerCommunicatorConfig.HttpTimeoutSeconds = 10;
        // The tests count on these values: three gifts of 50 make 150, and moving the clock by 24
        // hours and a second reopens sending. The one-second pull soon shows what changed on the
        // server; a test that records something only on the device raises it so that no pull
        // writes over it.
        data.FriendsConfig.GiftSpanHours = 24;
        data.FriendsConfig.GiftAmount = 50;
        data.FriendsConfig.DataPullIntervalSeconds = 1;
        config->Data() = data;
        http = std::make_shared<HttpService>(bus);
        serverCommunicator = std::make_shared<ServerCommunicator>(config, http, serializer);
        auto buildInfo = std::make_shared<BuildInfo>();
        buildInfo->Construct(1, 4, 57, "a1b2c3");
        // Signing in goes through the plain communicator. The authenticated one needs this service
        // itself, so it can only be made after it.
        auth = std::make_shared<AuthenticationService>(config, authSave, serverCommunicator,
                                                       std::make_shared<FriendsDevice>(), buildInfo);
        communicator = std::make_shared<AuthenticatedServerCommunicator>(serverCommunicator, auth);
        auto& container = s.engine.Service<eng::ProjectContext>().GetContainer();
        notifications = std::make_shared<FriendsNotificationsEngine>(&container);
        // A local copy lets the callback hold the engine by value, so it lives as long as the
        // friends service may still send a toast. Forget starts the toast with nobody waiting for
        // its end.
        auto engine = notifications;
        friends = std::make_shared<FriendsService>(s.save, communicator, config, [engine](const std::string& text) {
            eng::Forget(engine->ShowNotificationAsync<FriendsInfoPopup, std::string>(text));
        });
        // Everything is bound before BuildPage at the end, so the page's parts can find their
        // services.
        container.Bind<RemoteGlobalConfig>().FromInstance(config);
        container.Bind<IFriendsService>().FromInstance(friends);
        container.Bind<IAuthenticationService>().FromInstance(auth);
        container.Bind<FriendsNotificationsEngine>().FromInstance(notifications);
        // The cache lives on an object of the project's context, as in the game.
        auto& cache = eng::SceneObject::Create("SpriteCash", &s.engine.Service<eng::ProjectContext>().Root());
        container.Bind<SpriteCash>().FromComponent(cache.AddComponent<SpriteCash>());
        sprites = container.Get<SpriteCash>();
        page = &FriendsScreen::BuildPage(scene);
    }

    // The device's account exists before the screen opens.
    void SignIn() {
        // The task completes only while frames run, hence Until. A failed ASSERT leaves just this
        // method: the test goes on, marked as failed, with me still empty.
        auto task = auth->UpdateTokenAsync({});
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(auth->IsAuthorized());
        me = auth->PlayerId();
    }

    // Without a SignIn before it the pulls fail for want of an account, which suits tests that
    // fill the list by hand.
    void Open() {
        page->GetComponent<FriendsPage>()->SetActive(true);
        screen.driver.Frames(3);
    }

    // Frames on the wall clock, for answers that come over sockets.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        // Measured on the steady clock, not the one moved by hand. The short sleep leaves time for
        // the server to answer.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            screen.driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met in the last frame still counts. It may be called
        // many times and should change nothing. One that never holds simply lets the given time
        // pass, as a test does to let late answers land.
        return done();
    }

    PlayerElementController* Row(const std::string& tab, const std::string& name) {
        return ShownRow(screen.driver, tab, name);
    }
    int ShownRows(const std::string& tab) { return ShownRowCount(screen.driver, tab); }
    // A null row gives a null button, so the result of Row can be passed straight in while waiting
    // for both.
    eng::SceneObject* RowButton(PlayerElementController* row, const std::string& name) {
        return ShownRowButton(row, name);
    }
    void Tap(eng::SceneObject& object) { screen.driver.Tap(screen.driver.ScreenPointOf(object), 3); }
    std::string Text(const std::string& path) {
        auto* object = screen.driver.Find(path);
        auto* text = object ? object->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Counts as hidden when the object is missing or when it, or a parent, is switched off.
    bool Shown(const std::string& path) {
        auto* object = screen.driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Shown and done with its show: its buttons answer.
    template <class TPopup>
    bool Ready() {
        // Shown turns true while a popup is still opening. Wait for this one before tapping a
        // button inside it.
        auto* popup = screen.Cached<TPopup>();
        return popup && popup->GetObject().ActiveInHierarchy() && popup->IsReady();
    }
    // Counts from the server's start and includes requests answered with an injected failure, so
    // tests take the number first and compare the growth.
    size_t Posts(const std::string& path) { return server.Requests(path).size(); }

    GameServer server;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    std::shared_ptr<GlobalEventBus> bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<JsonTextSerializer> serializer = std::make_shared<JsonTextSerializer>();
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<HttpService> http;
    std::shared_ptr<ServerCommunicator> serverCommunicator;
    std::shared_ptr<AuthenticationSaveFile> authSave = std::make_shared<AuthenticationSaveFile>();
    std::shared_ptr<AuthenticationService> auth;
    std::shared_ptr<AuthenticatedServerCommunicator> communicator;
    std::shared_ptr<FriendsNotificationsEngine> notifications;
    std::shared_ptr<SpriteCash> sprites;
    std::shared_ptr<FriendsService> friends;
    // Belongs to the scene, not to this struct; once a test destroys the page, the pointer must
    // not be used.
    eng::SceneObject* page = nullptr;
    // The device's account id on the server, empty until SignIn succeeds.
    std::string me;
    // Must stay the last member. Its constructor is handed the callback that uses the members
    // above, so they have to exist first, and a default set later would wipe what Build stored. It
    // is also destroyed first, while the services and the server still stand.
    MenuScreen screen;
};

}  // namespace carrom::testing
