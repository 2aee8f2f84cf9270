/*
 * Gives the server tests a fixture that runs a local game server with the client's services over
 * it, and helpers that run engine frames until asynchronous work is done. SetUp makes the engine
 * run, the pump, the server and the save files. A test then calls Build, and after it SignIn if it
 * needs a token, because Build creates the authentication service. TearDown first searches the
 * captured log for secrets, while the server and the saved profiles can still name them, and then
 * takes the pieces down.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/FramePump.h"
#include "engine/log/LogCapture.h"
#include "foundation/log/LogManager.h"
#include "framework/core/GlobalEventBus.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "server/AuthenticatedServerCommunicator.h"
#include "server/ServerCommunicator.h"
#include "server/auth/AuthenticationService.h"
#include "server/http/HttpService.h"
#include "server/sync/DataSyncService.h"
#include "tests/foundation/FoundationTestRun.h"
#include "tests/support/GameServer.h"

namespace carrom::testing {

// A device id the log must never show.
inline constexpr const char* TestDeviceId = "device-7f3a9c";

// A fixed id gives the log search at teardown an exact text to look for.
class FixedDevice final : public DeviceInfoProvider {
public:
    DeviceInfo GetInfo() const override { return DeviceInfo(TestDeviceId, "Android"); }
};

// Runs frames until the task ends; answers come over real sockets, so this waits on the wall clock.
template <class T>
bool WaitFor(eng::FramePump& pump, const eng::Task<T>& task, std::chrono::seconds limit = std::chrono::seconds(20)) {
    // The steady clock is apart from the run's clock, which tests set and advance, so moving game
    // time neither shortens nor stretches the limit.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        pump.Frame();
        // Gives the socket threads time to work instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // False means the limit passed. True says only that the task ended, be it by success, fault or
    // cancellation, so callers check the outcome themselves.
    return task.IsCompleted();
}

// The condition is asked before each frame and once more for the return value, so it must bear
// repeated calls. If it already holds, no frame runs.
inline bool WaitUntil(eng::FramePump& pump, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        pump.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// The server client's pieces built by hand over a fresh data folder, against a game server of its own.
class ServerTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The run works in the folder the base SetUp prepared, and the pump needs the run's
        // engine, which fixes this order.
        run = std::make_unique<GameRun>(_dir);
        pump = std::make_unique<eng::FramePump>(run->engine);
        // A fixed moment keeps time-based results the same on whatever day the tests run.
        run->clock->SetUtcNow(eng::DateTime::FromCivil(2026, 3, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc));
        // Lets debug lines through as well, so the search for secrets covers them.
        LogManager::Current().SetMinLogLevel(LogLevel::Debug);
        // A derived fixture may put its own server here before calling this SetUp, and it is then
        // kept and started.
        if (!server) server = std::make_unique<GameServer>();
        server->Start();
        authSave = std::make_shared<AuthenticationSaveFile>();
        userSave = std::make_shared<UserSaveFile>();
        settingsSave = std::make_shared<SettingsSaveFile>();
        battlePassSave = std::make_shared<BattlePassSaveFile>();
        chestsSave = std::make_shared<ChestsSaveFile>();
        missionsSave = std::make_shared<MissionsSaveFile>();
        dailyRewardSave = std::make_shared<DailyRewardSaveFile>();
    }
    void TearDown() override {
        // Must come before the resets, as it reads the tokens from the server and the profiles
        // from authSave.
        EXPECT_TRUE(LogHasNoSecrets()) << "a token or the device id reached the log";
        // Users go before what they use: dataSync was given communicator, and communicator was
        // given auth. Likewise the pump goes before the run whose engine it drives.
        dataSync.reset();
        communicator.reset();
        auth.reset();
        server->Stop();
        pump.reset();
        run.reset();
        DataFolderTest::TearDown();
    }

    // Builds the services with the server settings as they stand in `global`.
    void Build(bool serverIsEnabled = true, int cooldownMinutes = 5) {
        // The server must be running, as its address is read here. A second call makes new
        // services over the same save files, so it can stand for a restart that keeps the player's
        // data.
        GlobalConfig data;
        data.ServerCommunicatorConfig.BaseUrl = server->BaseUrl();
        data.ServerCommunicatorConfig.ServerIsEnabled = serverIsEnabled;
        data.ServerCommunicatorConfig.DataSyncPath = GameServer::SyncPath;
        data.ServerCommunicatorConfig.RequestCooldownMinutes = cooldownMinutes;
        data.ServerCommunicatorConfig.HttpTimeoutSeconds = 10;
        config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
        http = std::make_shared<HttpService>(bus);
        serverCommunicator = std::make_shared<ServerCommunicator>(config, http, serializer);
        auto buildInfo = std::make_shared<BuildInfo>();
        buildInfo->Construct(1, 4, 57, "a1b2c3");
        // Authentication talks through the plain communicator, because it fetches the token on
        // which the authenticated one, built next from both, depends.
        auth = std::make_shared<AuthenticationService>(config, authSave, serverCommunicator,
                                                       std::make_shared<FixedDevice>(), buildInfo);
        communicator = std::make_shared<AuthenticatedServerCommunicator>(serverCommunicator, auth);
        dataSync = std::make_shared<DataSyncService>(communicator, config, userSave, settingsSave, battlePassSave,
                                                     chestsSave, missionsSave, dailyRewardSave);
    }

    void SignIn() {
        auto task = auth->UpdateTokenAsync({});
        // A failed ASSERT returns from SignIn only, and the calling test carries on.
        ASSERT_TRUE(WaitFor(*pump, task));
        ASSERT_TRUE(auth->IsAuthorized());
    }

    // Every token the server handed out, the device id and any social token given in `extraSecrets`.
    bool LogHasNoSecrets() const {
        std::vector<std::string> secrets = server->IssuedTokens();
        secrets.push_back(TestDeviceId);
        // The social tokens the profiles hold, whoever made them.
        if (authSave) {
            for (const auto& player : authSave->Data().Players) {
                // Empty tokens are left out because an empty text is found in every line and would
                // fail every search.
                if (!player.ProviderToken.empty()) secrets.push_back(player.ProviderToken);
                for (const auto& identity : player.Identities)
                    if (!identity.Token.empty()) secrets.push_back(identity.Token);
            }
        }
        secrets.insert(secrets.end(), extraSecrets.begin(), extraSecrets.end());
        for (const auto& line : log.Lines())
            for (const auto& secret : secrets)
                if (line.find(secret) != std::string::npos) return false;
        return true;
    }

    // Declared first, so it is built before the other members of this class and destroyed after
    // them.
    eng::LogCapture log;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<eng::FramePump> pump;
    std::unique_ptr<GameServer> server;
    // Entries are searched for as they are, without the check for empty text, so each must be
    // non-empty.
    std::vector<std::string> extraSecrets;
    // Made with the fixture, not in Build, so a test can subscribe before the services exist.
    std::shared_ptr<GlobalEventBus> bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<JsonTextSerializer> serializer = std::make_shared<JsonTextSerializer>();
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<HttpService> http;
    std::shared_ptr<ServerCommunicator> serverCommunicator;
    std::shared_ptr<AuthenticationSaveFile> authSave;
    std::shared_ptr<AuthenticationService> auth;
    std::shared_ptr<AuthenticatedServerCommunicator> communicator;
    std::shared_ptr<UserSaveFile> userSave;
    std::shared_ptr<SettingsSaveFile> settingsSave;
    std::shared_ptr<BattlePassSaveFile> battlePassSave;
    std::shared_ptr<ChestsSaveFile> chestsSave;
    std::shared_ptr<MissionsSaveFile> missionsSave;
    std::shared_ptr<DailyRewardSaveFile> dailyRewardSave;
    std::shared_ptr<DataSyncService> dataSync;
};

}  // namespace carrom::testing
