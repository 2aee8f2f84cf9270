/*
 * Runs the whole game in a test, from the main menu through matches, on the shipped assets with an
 * edited configuration and a manual clock. The constructor writes the configuration, builds the
 * engine, installs the project over it and loads the main menu. A test then moves the game through
 * the driver, which runs frames, taps and drags, and reads the results as the active scene, the
 * objects on screen and the balances in memory and on disk. The event bus feeds a count of human
 * turns that the match loop uses to time its shots.
 */
#pragma once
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
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "menus/road/RoadScenes.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {

// The shipped assets, with a configuration of the test's own: a fresh player with fewer coins than the
// first league's fee, a first match that reaches a level, an interstitial after every match.
using ConfigEdits = std::vector<std::pair<std::string, std::string>>;

inline fs::path RoadAssets(const fs::path& folder, const ConfigEdits& more = {}) {
    // Win and loss both give 130, so the level is reached whichever way the match ends.
    ConfigEdits edits{{"\"chance\": 50", "\"chance\": 100"},
                      {"\"AdsFreeGamesSpan\": 2", "\"AdsFreeGamesSpan\": 0"},
                      {"\"WinExp\": 20,", "\"WinExp\": 130,"},
                      {"\"LooseExp\": 5,", "\"LooseExp\": 130,"}};
    edits.insert(edits.end(), more.begin(), more.end());
    return AssetsWithGlobalConfig(folder, edits);
}

struct Road {
    // `width` and `height`: the window's pixels; 0 keeps the engine's portrait default.
    Road(const fs::path& folder, int startCoins, eng::Backend backend = eng::Backend::Headless,
         const ConfigEdits& edits = {}, int width = 0, int height = 0)
        : assets(PrepareAssets(folder, startCoins, edits)),
          engine(Sized(MenuScreen::Options(folder / "data", backend), width, height)),
          driver(engine) {
        // The clock and the asset root are set before the project is installed and its context
        // run, so both already apply to whatever reads them during start-up.
        engine.Service<eng::Clock>().SetSource(clock);
        engine.Service<eng::AssetCatalog>().SetRoot(assets);
        ProjectInstaller& project = GameProject::Install(engine, assets / "config");
        auto& context = engine.Service<eng::ProjectContext>();
        context.Run();
        save = project.Configured().userSaveFile;
        chests = context.GetContainer().Get<ChestEngine>();
        bus = context.GetContainer().Get<GameplayEventBus>();
        // The callback holds this object's address, so a Road has to stay where it was built until
        // its destructor unsubscribes.
        startToken = bus->Subscribe<StartPlayerTurnEvent>([this](const StartPlayerTurnEvent& e) {
            if (e.PlayerController.Get()->Type() == PlayerType::Player) ++humanTurns;
        });
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        driver.Frames(3);
    }
    ~Road() { bus->Unsubscribe<StartPlayerTurnEvent>(startToken); }

    static eng::EngineOptions Sized(eng::EngineOptions options, int width, int height) {
        if (width > 0) options.width = width;
        if (height > 0) options.height = height;
        return options;
    }

    // Static, because it runs in the initializer list before the engine exists. With startCoins 50
    // the first "Coins": 500, becomes "Coins": 50, and without a match the text is written back
    // unchanged.
    static fs::path PrepareAssets(const fs::path& folder, int startCoins, const ConfigEdits& edits) {
        fs::path assets = RoadAssets(folder, edits);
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
    // A path that finds nothing counts as not shown, so a misspelt path also gives false.
    bool Shown(const std::string& path) {
        auto* object = driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    int Coins() { return save->Balance(CurrencyType::Coins); }
    // The balance on display, which can trail Coins(): in the pre-match it still reads 1050 when
    // the fee has already brought the true one to 950.
    int ShownCoins() { return save->GetCurrencyProperty(CurrencyType::Coins)->Value(); }
    // What the file on disk holds.
    int SavedCoins() {
        // A separate object loaded from disk, so changes not yet saved do not show up here.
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
            // The wait counts frames only while a human turn has no shot yet, and the drag comes
            // on the 61st. Turns that began in the meantime are settled by that one shot.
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
        // Out of time: true only if the last frame left the match.
        return Scene() != "Game";
    }

    // Members are built in this order: the assets path before the engine, and the engine before
    // the driver that refers to it.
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

}  // namespace carrom::testing
