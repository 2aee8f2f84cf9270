/*
 * Checks the way of remote configuration from the address through the fetch to the typed property
 * that reads a value. An answer is split into named texts by ParseValues, becomes readable through
 * GetString once activated, and is turned into a number by DoubleRemoteProperty. The network tests
 * run a local server and pump frames until the fetch task completes, since its result is delivered
 * through the engine's frames. Failures come out of the task's GetResult() and not out of the call
 * that starts the fetch.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/net/HttpClient.h"
#include "foundation/remote_config/CloudRemoteConfigModule.h"
#include "foundation/remote_config/DoubleRemoteProperty.h"
#include "foundation/remote_config/RemoteConfigManager.h"
#include "foundation/remote_config/RemoteConfigService.h"
#include "tests/foundation/CloudTestSupport.h"

namespace carrom {
namespace {

using testing::PumpUntil;

TEST(RemoteConfigService, EachMemberOfTheFetchedObjectIsAValueStringsAsTheyAreOthersAsJson) {
    // A string loses its quotes, and any other value is written out again as compact JSON, which
    // is why the spaces inside "doc" are gone from the expected text.
    auto values = RemoteConfigService::ParseValues(R"({"text": "hello", "doc": {"a": [1, 2]}, "n": 1.5, "empty": ""})");
    EXPECT_EQ(values.at("text"), "hello");
    EXPECT_EQ(values.at("doc"), R"({"a":[1,2]})");
    EXPECT_EQ(values.at("n"), "1.5");
    EXPECT_EQ(values.at("empty"), "");
    // The last answer nests 60,000 levels deep: refused as unreadable, never walked.
    std::string deep = "{\"doc\":" + std::string(60000, '[') + std::string(60000, ']') + "}";
    for (std::string body :
         {std::string("[1, 2]"), std::string("\"text\""), std::string("{broken"), std::string(), deep})
        EXPECT_THROW(RemoteConfigService::ParseValues(body), std::runtime_error) << body.substr(0, 20);
}

class RemoteConfigServiceSettings : public testing::CloudTest {};

TEST_F(RemoteConfigServiceSettings, TheAddressComesFromTheEnvironmentElseTheStoredPreference) {
    {
        eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
        EXPECT_FALSE(RemoteConfigService::Current().HasAddress()) << "none by default";
    }
    {
        eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
        // Each block has its own engine over the same folder, so the next one can know this
        // address only from the stored preferences.
        eng::Prefs::Current().SetString(RemoteConfigService::AddressPrefsKey, "https://config.example/stored");
    }
    {
        eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
        EXPECT_EQ(RemoteConfigService::Current().Address(), "https://config.example/stored");
    }
    ::setenv(RemoteConfigService::AddressEnvironmentVariable, "https://config.example/env", 1);
    {
        // The stored address is still in the folder, so this shows that the environment wins over
        // it and not merely that it is read.
        eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
        EXPECT_EQ(RemoteConfigService::Current().Address(), "https://config.example/env");
    }
    ::unsetenv(RemoteConfigService::AddressEnvironmentVariable);
}

TEST_F(RemoteConfigServiceSettings, OnlyHttpsAddressesAreFetched) {
    auto server = std::make_unique<testing::TestHttpServer>();
    // Set on the server's thread and read on the test's, hence atomic.
    std::atomic<bool> asked{false};
    server->Server().Get("/config", [&](const httplib::Request&, httplib::Response& response) {
        asked = true;
        response.set_content(R"({"GlobalConfig": "{}"})", "application/json");
    });
    server->Start();

    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    eng::FramePump pump(engine);
    RemoteConfigService::Current().SetAddress(server->BaseUrl() + "/config");
    CloudRemoteConfigModule module;
    auto fetch = module.Fetch();
    ASSERT_TRUE(PumpUntil(pump, [&] { return fetch.IsCompleted(); }));
    // The refusal arrives as a failed task, and the flag checked below shows that it came before
    // any request was sent.
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_THROW(fetch.GetResult(), std::invalid_argument);
    EXPECT_FALSE(asked);
}

TEST_F(RemoteConfigServiceSettings, RemotePropertiesReadTheActiveValueAndFallBackToTheirDefault) {
    auto server = MakeHttpsServer();
    server->Server().Get("/config", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"speed": "2.5", "bad": "fast", "blank": ""})", "application/json");
    });
    server->Start();

    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    eng::FramePump pump(engine);
    // The client has to be told of the test's own certificate authority, or it would refuse the
    // local server's certificate.
    engine.Service<eng::HttpClient>().SetCaFile(CaFile());
    RemoteConfigService::Current().SetAddress(server->BaseUrl() + "/config");

    // Created before the fetch and read again after it: the property looks its value up on each
    // call, so the same object gives 1.0 first and 2.5 later.
    DoubleRemoteProperty speed("speed", 1.0);
    EXPECT_EQ(speed.Value(), 1.0) << "nothing fetched yet";
    auto fetch = RemoteConfigManager::Current()->Fetch();
    ASSERT_TRUE(PumpUntil(pump, [&] { return fetch.IsCompleted(); }));
    // The manager's Fetch also makes the new values active; with the service's FetchAsync in the
    // next test, Activate() is a separate step.
    ASSERT_TRUE(fetch.GetResult());

    EXPECT_EQ(speed.Value(), 2.5);
    EXPECT_EQ(DoubleRemoteProperty("blank", 4.0).Value(), 4.0) << "an empty value counts as none";
    EXPECT_EQ(DoubleRemoteProperty("missing", 3.0).Value(), 3.0);
    // The default stands in for a missing or empty value only. Text that is no number is an error
    // and is not hidden behind the default.
    EXPECT_THROW(DoubleRemoteProperty("bad", 1.0).Value(), std::invalid_argument);
}

// The answer is read on the network thread: a large one (200,000 members) arrives as values, and one that
// is no JSON object fails there, as an answer that could not be processed, leaving the values as they were.
TEST_F(RemoteConfigServiceSettings, TheAnswerIsReadOffTheMainThread) {
    std::string large = "{";
    // Every member ends with a comma, so "speed" has to follow to close the object correctly.
    for (int i = 0; i < 200000; ++i) large += "\"key" + std::to_string(i) + "\":\"" + std::to_string(i) + "\",";
    large += "\"speed\":\"2.5\"}";
    std::atomic<int> asked = 0;
    auto server = MakeHttpsServer();
    server->Server().Get("/config", [&](const httplib::Request&, httplib::Response& response) {
        // The counter is compared before it is raised: the first request gets the large answer and
        // later ones the broken text.
        response.set_content(asked++ == 0 ? large : std::string("{broken"), "application/json");
    });
    server->Start();

    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    eng::FramePump pump(engine);
    engine.Service<eng::HttpClient>().SetCaFile(CaFile());
    auto& service = RemoteConfigService::Current();
    service.SetAddress(server->BaseUrl() + "/config");

    auto first = service.FetchAsync();
    ASSERT_TRUE(PumpUntil(pump, [&] { return first.IsCompleted(); }));
    first.GetResult();
    // Fetched values are put to use here; GetString reads the active ones.
    service.Activate();
    EXPECT_EQ(service.GetString("key199999"), "199999");
    EXPECT_EQ(service.GetString("speed"), "2.5");

    auto second = service.FetchAsync();
    ASSERT_TRUE(PumpUntil(pump, [&] { return second.IsCompleted(); }));
    try {
        second.GetResult();
        ADD_FAILURE() << "a broken answer was taken";
    } catch (const eng::HttpError& e) {
        EXPECT_EQ(e.GetKind(), eng::HttpError::Kind::DataProcessing);
        EXPECT_NE(std::string(e.what()).find("not JSON"), std::string::npos) << e.what();
    }
    // Activating after a failed fetch must not put an empty set in place of the values in use.
    service.Activate();
    EXPECT_EQ(service.GetString("speed"), "2.5") << "the values fetched before stay";
}

TEST(DoubleRemoteProperty, NumbersAreReadWithAPointWhateverTheMachinesLanguage) {
    struct Case {
        const char* text;
        double value;
    } good[] = {
        {"1.5", 1.5}, {" 2 ", 2.0}, {"-0.25", -0.25}, {"+3", 3.0}, {"1e3", 1000.0},
    };
    // Exact comparison works because these numbers have exact binary forms.
    for (auto& c : good) EXPECT_EQ(DoubleRemoteProperty::Parse(c.text), c.value) << c.text;
    // The whole text has to be one number: a decimal comma or a trailing letter is refused, where
    // a lenient reader would stop early and return 1 or 1.5.
    for (const char* text : {"", " ", "1,5", "abc", "1.5x", "--1"})
        EXPECT_THROW(DoubleRemoteProperty::Parse(text), std::invalid_argument) << text;
}

}  // namespace
}  // namespace carrom
