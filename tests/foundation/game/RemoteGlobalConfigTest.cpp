/*
 * Exercises the remote configuration from start-up through fetch, cache and fallback. The nested
 * Start plays one launch of the game: it points the service at a test HTTPS server, lets the
 * installer apply what is available at once, and records the start balance each time the consumer
 * runs. Launches over the same data folder share the enciphered cache, which is how one start
 * influences the next. Other tests leave out installer and network and call RemoteGlobalConfig
 * directly. Frames have to be pumped before a fetched document shows any effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Prefs.h"
#include "engine/json/PlainJson.h"
#include "engine/log/LogCapture.h"
#include "engine/net/HttpClient.h"
#include "foundation/game/RemoteConfigInstaller.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/remote_config/RemoteConfigService.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/storage/LocalStorage.h"
#include "tests/foundation/CloudTestSupport.h"

namespace carrom {
namespace {

using testing::PumpUntil;

// The document the game ships with, in these tests.
constexpr const char* DefaultText = R"({
    "StartBalance": {"Coins": 100, "Gems": 5},
    "Leagues": [{"Name": "L1", "Title": "Rookie League", "EntryFee": 50, "Prize": 100}],
    "ServerCommunicatorConfig": {"DataSyncPath": "/api/v1/sync"}
})";

class RemoteGlobalConfigTest : public testing::CloudTest {
protected:
    // One start of the game over `dataDir`: the installer applies the configuration and the test's
    // consumer records the coins of the start balance at each application.
    struct Start {
        // Without a configuration given, the record's default document is DefaultText.
        Start(const std::filesystem::path& dataDir, const std::string& address,
              std::function<std::shared_ptr<RemoteGlobalConfig>()> makeConfig = {})
            : engine(eng::EngineOptions{.dataDir = dataDir}) {
            // The address has to be in the preferences before Initialize below begins the fetch.
            // With an empty address nothing is written, which makes the launch an offline one in a
            // new data folder.
            if (!address.empty()) eng::Prefs::Current().SetString(RemoteConfigService::AddressPrefsKey, address);
            // The test server's certificate is signed by the test's own authority, so the client
            // must be told to accept that before the first request.
            engine.Service<eng::HttpClient>().SetCaFile(CaFile());
            if (makeConfig) {
                // The configuration comes as a function and not as a finished object, so it is
                // created only now, with the engine already running.
                config = makeConfig();
            } else {
                // As the shipped instance does, the record starts with the default document's values.
                GlobalConfig asset;
                eng::PlainJson::FromJsonOverwrite(asset, DefaultText);
                config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", DefaultText, asset);
            }
            installer = std::make_unique<RemoteConfigInstaller>(
                config, std::vector<RemoteConfigInstaller::Consumer>{[this](RemoteGlobalConfig& applied) {
                    // The list gets one entry per application: its length tells how often the
                    // configuration was applied, its values what the consumer saw each time.
                    appliedCoins.push_back(applied.Data().StartBalance.Coins);
                }});
            installer->Initialize();
        }
        // The start-up fetches have ended one way or the other.
        bool Settled() { return engine.Service<eng::HttpClient>().InFlight() == 0; }

        // Declared before the engine, so that it catches messages from the engine's construction
        // and still exists while the engine is destroyed.
        eng::LogCapture log;
        eng::Engine engine;
        eng::FramePump pump{engine};
        std::shared_ptr<RemoteGlobalConfig> config;
        std::unique_ptr<RemoteConfigInstaller> installer;
        std::vector<int> appliedCoins;
    };

    // The first call starts the server and later calls only swap the body, which the handler reads
    // at each request. The address thus stays the same over several launches.
    void Serve(const std::string& body) {
        _body = body;
        if (_server) return;
        _server = MakeHttpsServer();
        _server->Server().Get("/config", [this](const httplib::Request& request, httplib::Response& response) {
            ++_fetches;
            _noCache = request.get_header_value("Cache-Control") == "no-cache";
            response.set_content(_body, "application/json");
        });
        _server->Start();
    }
    // Needs an earlier call of Serve, since the server does not exist before that.
    std::string Address() const { return _server->BaseUrl() + "/config"; }

    std::unique_ptr<testing::TestHttpServer> _server;
    std::string _body;
    // The handler runs on a thread of the server while the test reads on its own, hence the
    // atomics.
    std::atomic<int> _fetches{0};
    std::atomic<bool> _noCache{false};
};

TEST_F(RemoteGlobalConfigTest, InventoryQueriesFindSkinsAndListThoseOpenAtALevel) {
    // Load looks for a cache in the engine's data folder first; this one has none, so the text
    // given below is used.
    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    RemoteGlobalConfig config("GlobalConfig", R"({"Inventory": {
        "Strikers": [{"Skin": "StrikerDefault", "MinLevel": 0, "ParametersByLevel": [{"Force": 50}]},
                     {"Skin": "StrikerOak", "MinLevel": 2}, {"Skin": "StrikerGold", "MinLevel": 1}],
        "Powers": [{"Skin": "PowerDefault"}, {"Skin": "Power0", "MinLevel": 3}],
        "Pucks": [{"Skin": "PuckDefaultWhite", "MinLevel": 0}, {"Skin": "PuckRuby", "MinLevel": 8},
                  {"Skin": "PuckWood", "MinLevel": 1}, {"Skin": "PuckDefaultBlack", "MinLevel": 0}]}})");
    config.Load();

    auto striker = config.GetStrikerData("StrikerDefault");
    ASSERT_TRUE(striker);
    ASSERT_EQ(striker->ParametersByLevel.size(), 1u);
    EXPECT_EQ(striker->ParametersByLevel[0].Force, 50);
    EXPECT_EQ(config.GetPowerData("Power0")->MinLevel, 3);
    EXPECT_EQ(config.GetPuckData("PuckWood")->MinLevel, 1);
    EXPECT_FALSE(config.GetStrikerData("PuckWood")) << "each query looks in its own list";
    EXPECT_FALSE(config.GetPuckData("NoSuchSkin"));

    using Skins = std::vector<std::string>;
    // The limit is inclusive and the order is that of the document, not of the levels: for level 1
    // the entries at 0, 1 and 0 are listed, and PuckRuby at 8 is left out.
    EXPECT_EQ(config.GetAllPuckSkinsBy(1), (Skins{"PuckDefaultWhite", "PuckWood", "PuckDefaultBlack"}));
    EXPECT_EQ(config.GetAllPuckSkinsBy(0), (Skins{"PuckDefaultWhite", "PuckDefaultBlack"}));
    EXPECT_EQ(config.GetAllStrikerSkinsBy(1), (Skins{"StrikerDefault", "StrikerGold"}));
    EXPECT_EQ(config.GetAllStrikerSkinsBy(99).size(), 3u);
}

TEST_F(RemoteGlobalConfigTest, AFetchedDocumentIsAppliedAndCachedThenUsedOfflineThenTheDefaultWithoutACache) {
    // The reply is an object keyed by configuration name. Only the value under GlobalConfig
    // concerns this record; the other key has no effect on it.
    Serve(R"({"GlobalConfig": {"StartBalance": {"Coins": 777}}, "SomethingElse": "x"})");
    std::string address = Address();
    {
        // The block ends the launch, engine included, before the next one opens the same data
        // folder.
        Start start(_dir, address);
        EXPECT_EQ(start.appliedCoins, std::vector<int>{100}) << "applied at once from the default, before the fetch";
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.appliedCoins.size() == 2; }));
        EXPECT_EQ(start.appliedCoins[1], 777);
        // The fetched document has no Gems, so the 5 from the default remains: a fetch is laid
        // over the record and does not replace it.
        EXPECT_EQ(start.config->Data().StartBalance.Gems, 5) << "what the fetched document lacks keeps its value";
        EXPECT_EQ(start.config->Data().Leagues.size(), 1u);
        EXPECT_TRUE(LocalStorage::Current()->Exists("GlobalConfig"));
        EXPECT_EQ(FileIOHelper::LoadEncryptedText("GlobalConfig").find("777"), std::string::npos) << "enciphered";
        // The cache holds just the value found under the key, written without spaces, and not the
        // merged record. Gems and Leagues are absent from it, and the next start must take them
        // from the default again.
        EXPECT_EQ(FileIOHelper::LoadDecryptedText("GlobalConfig"), R"({"StartBalance":{"Coins":777}})")
            << "the document is cached as it came";
        EXPECT_TRUE(start.log.Contains("CloudRemoteConfigModule is successfully initialized."));
        EXPECT_TRUE(start.log.Contains("CloudRemoteConfigModule - fetching data complete."));
        EXPECT_TRUE(_noCache);
    }

    // The stored address still points at the stopped server, so the next launch tries to fetch and
    // fails.
    _server->Stop();
    {
        Start start(_dir, address);
        EXPECT_EQ(start.appliedCoins, std::vector<int>{777}) << "the cache, not the default";
        // A failed fetch is reported at level Fatal. Waiting for that message, then for the client
        // to be idle, and then five frames more gives a late application the chance to show up
        // before the list is checked.
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.log.Count(eng::LogLevel::Fatal) >= 1; }));
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.Settled(); }));
        start.pump.Frames(5);
        EXPECT_EQ(start.appliedCoins, std::vector<int>{777}) << "a failed fetch applies nothing more";
    }

    {
        // A new installation without network: the document that ships with the game, once.
        Start start(_dir / "fresh-install", "", [] {
            return RemoteGlobalConfig::CreateShipped(std::filesystem::path(CARROM_SOURCE_DIR) / "assets" / "config");
        });
        start.pump.Frames(10);
        EXPECT_EQ(start.appliedCoins, std::vector<int>{500});
        // Having no address is a normal state, so it must not leave an error in the log.
        EXPECT_EQ(start.log.Count(eng::LogLevel::Fatal), 0u);
        EXPECT_EQ(start.log.Count(eng::LogLevel::Error), 0u);
        const GlobalConfig& data = start.config->Data();
        EXPECT_EQ(data.Leagues.size(), 4u);
        EXPECT_TRUE(start.config->GetStrikerData("StrikerDefault"));
        EXPECT_EQ(data.ServerCommunicatorConfig.DataSyncPath, "/api/v1/sync");
        EXPECT_EQ(data.ServerCommunicatorConfig.AuthenticationPath, "/api/v1/auth") << "left out: the built-in path";
        EXPECT_EQ(start.config->KeyName(), "GlobalConfig");
        EXPECT_FALSE(LocalStorage::Current()->Exists("GlobalConfig")) << "nothing fetched, nothing cached";
    }
}

TEST_F(RemoteGlobalConfigTest, ADocumentThatDoesNotFitIsNeitherAppliedNorCached) {
    // The first launch only serves to fill the cache with a good document, which the later
    // launches fall back on.
    Serve(R"({"GlobalConfig": {"StartBalance": {"Coins": 777}}})");
    {
        Start start(_dir, Address());
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.appliedCoins.size() == 2; }));
    }

    // One value has the wrong type, while the empty Leagues list beside it would be valid. That
    // list shows whether a document is taken as a whole or in part.
    Serve(R"({"GlobalConfig": {"StartBalance": {"Coins": "lots"}, "Leagues": []}})");
    {
        Start start(_dir, Address());
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.appliedCoins.size() == 2; }));
        // The first 777 comes from the cache at start-up. The second is recorded after the fetch:
        // the consumer runs again although the document was refused, and sees the unchanged
        // record.
        EXPECT_EQ(start.appliedCoins, (std::vector<int>{777, 777})) << "the record stays as it stood";
        EXPECT_EQ(start.config->Data().Leagues.size(), 1u) << "nothing of the broken document is taken";
        // The message names the path of the member that did not fit.
        EXPECT_TRUE(start.log.Contains("StartBalance.Coins"));
    }

    Serve("this is not JSON");
    {
        Start start(_dir, Address());
        // Text that is not JSON at all never gets as far as the consumer, so the list stays at one
        // entry and the log is what to wait for, unlike the case before.
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.log.Contains("not JSON"); }));
        ASSERT_TRUE(PumpUntil(start.pump, [&] { return start.Settled(); }));
        start.pump.Frames(5);
        EXPECT_EQ(start.appliedCoins, std::vector<int>{777}) << "still the good cache";
    }
}

TEST_F(RemoteGlobalConfigTest, AMissingShippedDocumentIsReportedAndLeavesTheBuiltInDefaults) {
    eng::LogCapture log;
    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    auto config = RemoteGlobalConfig::CreateShipped(_dir / "no-assets");
    EXPECT_TRUE(log.Contains("GlobalConfig.json could not be read"));
    // With neither a cache nor a default text to apply, Load leaves the record as it was
    // constructed.
    config->Load();
    EXPECT_EQ(config->Data().AI.ActionTimeOutMax, 1500);
    EXPECT_TRUE(config->Data().Leagues.empty());
}

TEST_F(RemoteGlobalConfigTest, AnUnreadableCacheFallsBackToTheDefaultAndIsKeptAside) {
    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    // Written straight to the storage, past the encryption of FileIOHelper, so that deciphering it
    // fails.
    LocalStorage::Current()->Write("GlobalConfig", "not a cipher text");
    RemoteGlobalConfig config("GlobalConfig", DefaultText);
    config.Load();
    EXPECT_EQ(config.Data().StartBalance.Coins, 100);
    // The file must be gone from its name, or each later start would run into the same unreadable
    // cache.
    EXPECT_FALSE(LocalStorage::Current()->Exists("GlobalConfig"));

    // FileIOHelper::Save enciphers the text, so this cache can be read and fails only when its
    // content is matched to the model.
    FileIOHelper::Save("GlobalConfig", std::string_view(R"({"StartBalance": "broken"})"));
    // The record still holds 100 from the first Load. Changing it to 1 makes sure that the 100
    // checked below was set by the second Load.
    config.Data().StartBalance.Coins = 1;
    config.Load();
    EXPECT_EQ(config.Data().StartBalance.Coins, 100) << "a cache that deciphers but does not fit counts as none";
}

TEST_F(RemoteGlobalConfigTest, SaveWithoutARemoteDocumentAndResetLeaveDataAndCacheAlone) {
    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    // 300 differs from the default's 100, so it shows that the cache was loaded, and afterwards
    // that Reset did not go back to the default.
    FileIOHelper::Save("GlobalConfig", std::string_view(R"({"StartBalance": {"Coins": 300}})"));
    std::string cached = FileIOHelper::LoadEncryptedText("GlobalConfig");
    RemoteGlobalConfig config("GlobalConfig", DefaultText);
    config.Load();
    EXPECT_EQ(config.Data().StartBalance.Coins, 300);

    // Nothing has been fetched, so Save has no remote document to store and must not overwrite the
    // cache with the record.
    config.Save();
    config.Reset();
    EXPECT_EQ(FileIOHelper::LoadEncryptedText("GlobalConfig"), cached);
    EXPECT_EQ(config.Data().StartBalance.Coins, 300);
}

}  // namespace
}  // namespace carrom
