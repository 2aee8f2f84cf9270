/*
 * Drives the connector scene through its own buttons in a headless engine, against a hub peer the
 * test itself starts. Each tap is followed by a wait for the status text that step ends in, so
 * connect, send and disconnect run strictly in order. The peer's own record confirms one handshake
 * and the message sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "server/hub/Connector.h"
#include "tests/support/HubPeer.h"
#include "tests/support/UiDriver.h"

namespace carrom::testing {
namespace {

TEST(Connector, ConnectsSendsAndShowsWhatTheHubAnswers) {
    HubPeer peer;
    peer.Start();
    eng::EngineOptions options;
    options.backend = eng::Backend::Headless;
    // The process id keeps test runs side by side out of each other's data.
    options.dataDir = std::filesystem::temp_directory_path() / ("carrom_connector_" + std::to_string(::getpid()));
    {
        eng::Engine engine(options);
        engine.Service<eng::AssetCatalog>().SetRoot(std::filesystem::path(CARROM_SOURCE_DIR) / "assets");
        UiDriver driver(engine);
        sample::Connector::Register(engine);
        engine.Scenes().LoadSceneImmediate(sample::Connector::SceneName);
        driver.Frames(3);
        auto status = [&] { return driver.Get<eng::Text>("Status").GetText(); };
        EXPECT_EQ(status(), "Ready for tests");

        driver.Tap("Server");
        driver.Type("ws://127.0.0.1:" + std::to_string(peer.Port()));
        driver.Tap("Connect");
        ASSERT_TRUE(driver.Until([&] { return status() == "Connected..."; }, 6000)) << status();
        EXPECT_EQ(peer.Handshakes(), 1u);
        driver.Tap("Send");
        ASSERT_TRUE(driver.Until([&] { return status() == "Got event PongMessageType PongMessage"; }, 6000))
            << status();
        EXPECT_EQ(peer.Invocations().at(0), std::make_pair(std::string("HiMessageType"), std::string("HiMessage")));
        driver.Tap("Disconnect");
        ASSERT_TRUE(driver.Until([&] { return status() == "Disconnected"; }, 600)) << status();
    }
    // Comes after the block, when the engine that uses the directory is already destroyed.
    std::filesystem::remove_all(options.dataDir);
}

}  // namespace
}  // namespace carrom::testing
