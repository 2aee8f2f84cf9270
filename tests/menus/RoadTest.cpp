#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "chests/ChestEngine.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/json/PlainJson.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "match/table/PuckView.h"
#include "menus/road/RoadScenes.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// The shipped assets, with a configuration of the test's own: a fresh player with fewer coins than the
// first league's fee, a first match that reaches a level, an interstitial after every match.
fs::path RoadAssets(const fs::path& folder) {
    const fs::path shipped = eng::AssetCatalog::DefaultRoot();
    const fs::path assets = folder / "assets";
    fs::create_directories(assets / "config");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "config") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "config"))
        fs::copy_file(entry.path(), assets / "config" / entry.path().filename());
    std::ifstream in(assets / "config" / "GlobalConfig.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto replace = [&](const std::string& from, const std::string& to) {
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"chance\": 50", "\"chance\": 100");
    replace("\"AdsFreeGamesSpan\": 2", "\"AdsFreeGamesSpan\": 0");
    std::ofstream(assets / "config" / "GlobalConfig.json") << text;
    return assets;
}

struct Road {
    explicit Road(const fs::path& folder, int startCoins)
        : assets(PrepareAssets(folder, startCoins)), engine(MenuScreen::Options(folder / "data", eng::Backend::Headless)),
          driver(engine) {
        engine.Service<eng::Clock>().SetSource(clock);
        engine.Service<eng::AssetCatalog>().SetRoot(assets);
        ProjectInstaller& project = GameProject::Install(engine, assets / "config");
        auto& context = engine.Service<eng::ProjectContext>();
        context.Run();
        save = project.Configured().userSaveFile;
        chests = context.GetContainer().Get<ChestEngine>();
        bus = context.GetContainer().Get<GameplayEventBus>();
        startToken = bus->Subscribe<StartPlayerTurnEvent>([this](const StartPlayerTurnEvent& e) {
            if (e.PlayerController.Get()->Type() == PlayerType::Player) ++humanTurns;
        });
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        driver.Frames(3);
    }
    ~Road() { bus->Unsubscribe<StartPlayerTurnEvent>(startToken); }

    static fs::path PrepareAssets(const fs::path& folder, int startCoins) {
        fs::path assets = RoadAssets(folder);
        auto file = assets / "config" / "GlobalConfig.json";
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string from = "\"Coins\": 500,";
        if (auto at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), "\"Coins\": " + std::to_string(startCoins) + ",");
        std::ofstream(file) << text;
        return assets;
    }

    std::string Scene() { return engine.Scenes().ActiveScene().Name(); }
    bool Shown(const std::string& path) {
        auto* object = driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    int Coins() { return save->Balance(CurrencyType::Coins); }
    int ShownCoins() { return save->GetCurrencyProperty(CurrencyType::Coins)->Value(); }
    // What the file on disk holds.
    int SavedCoins() {
        UserSaveFile reread;
        reread.Load();
        return reread.Data().coinsAmount.Value();
    }

    // Plays the match: the human side pulls its striker back on the screen a second into each of its turns.
    bool PlayMatch(int maxSeconds) {
        int shotTurns = 0, waited = 0;
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (Scene() != "Game") return true;
            driver.Frame();
            if (humanTurns > shotTurns && ++waited > 60) {
                shotTurns = humanTurns;
                waited = 0;
                for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
                    if (auto* striker = object->GetComponentInChildren<PlayerStrikerController>(true)) {
                        eng::Vec2 at = driver.ScreenPointOf(striker->StrikerView().GetObject());
                        driver.Drag(at, {at.x, at.y + 90}, 6, 1);
                    }
            }
        }
        return Scene() != "Game";
    }

    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    fs::path assets;
    eng::Engine engine;
    UiDriver driver;
    std::shared_ptr<UserSaveFile> save;
    std::shared_ptr<ChestEngine> chests;
    std::shared_ptr<GameplayEventBus> bus;
    SubscriptionToken startToken;
    int humanTurns = 0;
};

TEST(Road, MenuLeagueConversionPreMatchMatchWinAndBackToTheMenu) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    ASSERT_EQ(road.Scene(), "Main");
    EXPECT_EQ(road.Coins(), 50);
    road.driver.Screenshot("road-1-main");

    road.driver.Tap("PlayClassic");
    ASSERT_TRUE(road.Shown("LeagueScreen"));
    EXPECT_FALSE(road.Shown("HomeContent"));
    road.driver.Frames(5);
    road.driver.Screenshot("road-2-leagues");

    // The first league's fee (100) is more than the 50 coins: the conversion is offered.
    road.driver.Tap("LeagueScreen/Strip/League0/Available/Play");
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("ConversionPopup"); }, 120));
    road.driver.Frames(20);
    road.driver.Screenshot("road-3-conversion");
    road.driver.Tap("ConversionPopup/Panel/Yes");
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("TakeYourRewardPopup"); }, 120));
    EXPECT_EQ(road.Coins(), 1050) << "the pack is credited, the fee not yet taken";
    EXPECT_EQ(road.save->Balance(CurrencyType::Gems), 0);
    EXPECT_EQ(road.SavedCoins(), 1050);
    road.driver.Frames(20);
    road.driver.Tap("TakeYourRewardPopup/Panel/Collect");

    // The pre-match takes the fee at once in the save; the shown balance follows with the stakes.
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "PreGame"; }, 300));
    road.driver.Frames(3);
    EXPECT_EQ(road.Coins(), 950);
    EXPECT_EQ(road.SavedCoins(), 950) << "the file holds the true balance while the count-down waits";
    EXPECT_EQ(road.ShownCoins(), 1050);
    road.driver.Seconds(3.5);
    road.driver.Screenshot("road-4-prematch");
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Game"; }, 900));
    EXPECT_EQ(road.ShownCoins(), 950);
    EXPECT_EQ(road.SavedCoins(), 950);
    road.driver.Frames(120);
    road.driver.Screenshot("road-5-match");

    // A whole match against the built-in opponent, then the win scene.
    ASSERT_TRUE(road.PlayMatch(3600)) << "the match did not end";
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Win"; }, 600)) << road.Scene();
    const int trueCoins = road.Coins();
    EXPECT_EQ(road.SavedCoins(), trueCoins);
    const bool won = trueCoins == 950 + 200;
    EXPECT_TRUE(won || trueCoins == 950) << trueCoins;
    road.driver.Seconds(3.5);
    road.driver.Screenshot("road-6-win-payout");
    EXPECT_EQ(road.SavedCoins(), trueCoins) << "whatever the count-up shows";
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("LevelUpPopup"); }, 900)) << "one match reaches level 2";
    road.driver.Frames(20);
    road.driver.Screenshot("road-7-levelup");
    EXPECT_EQ(road.ShownCoins(), trueCoins);
    int placed = 0;
    ChestsSaveFile chestFile;
    chestFile.Load();
    for (const auto& slot : chestFile.Data().ChestSaves)
        if (slot.ChestData.has_value()) ++placed;
    EXPECT_EQ(placed, won ? 1 : 0);
    road.driver.Tap("LevelUpPopup/Panel/OK");

    // The interstitial of the desktop network, then the main menu.
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("HouseAd"); }, 600));
    road.driver.Frames(10);
    road.driver.Screenshot("road-8-interstitial");
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Main"; }, 900));
    road.driver.Frames(10);
    EXPECT_FALSE(road.Shown("LevelUpPopup"));
    EXPECT_EQ(road.SavedCoins(), trueCoins);
    road.driver.Screenshot("road-9-back-to-main");
}

}  // namespace
}  // namespace carrom::testing
