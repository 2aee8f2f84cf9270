#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "engine/json/PlainJson.h"
#include "foundation/game/GlobalConfig.h"
#include "foundation/root/GameProject.h"
#include "foundation/root/ProjectInstaller.h"
#include "menus/road/RoadScenes.h"
#include "store/ads/IRewardAdsService.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {

// The whole game over the shipped assets, with a configuration the test may change, a fake clock, and a
// data folder of the test's own that outlives restarts.
struct SeasonGame {
    using Configure = std::function<void(GlobalConfig&)>;

    explicit SeasonGame(Configure configure = {}, eng::Backend backend = eng::Backend::Headless) : _backend(backend) {
        assets = PrepareAssets(folder.path, configure);
        Start();
    }
    ~SeasonGame() { Stop(); }

    // The shipped asset folders, and a copy of the configuration as `configure` leaves it.
    static fs::path PrepareAssets(const fs::path& root, const Configure& configure) {
        const fs::path shipped = eng::AssetCatalog::DefaultRoot();
        const fs::path target = root / "assets";
        fs::create_directories(target / "config");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "config")
                fs::create_directory_symlink(entry.path(), target / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "config"))
            fs::copy_file(entry.path(), target / "config" / entry.path().filename());
        // Rewarded videos load at once and last a second, so that the test waits for no real time.
        {
            const fs::path file = target / "config" / "AdNetwork.json";
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            const auto video = text.find("\"rewardedVideo\"");
            auto set = [&](const std::string& key, const std::string& value) {
                const auto at = text.find("\"" + key + "\": ", video);
                const auto end = text.find(',', at);
                text.replace(at, end - at, "\"" + key + "\": " + value);
            };
            if (video != std::string::npos) {
                set("loadDelayMs", "0");
                set("lengthSeconds", "1");
            }
            std::ofstream(file) << text;
        }
        if (configure) {
            const fs::path file = target / "config" / "GlobalConfig.json";
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            GlobalConfig config;
            eng::PlainJson::FromJsonOverwrite(config, text);
            configure(config);
            std::ofstream(file) << eng::PlainJson::ToJson(config, 2);
        }
        return target;
    }

    // A run of the game over the data folder: every file is read again, and the main menu opens.
    void Start() {
        engine.emplace(MenuScreen::Options(folder.path / "data", _backend));
        driver.emplace(*engine);
        engine->Service<eng::Clock>().SetSource(clock);
        engine->Service<eng::AssetCatalog>().SetRoot(assets);
        project = &GameProject::Install(*engine, assets / "config");
        engine->Service<eng::ProjectContext>().Run();
        RegisterRoadScenes(*engine);
        engine->Scenes().LoadSceneImmediate(MainMenuScene::Name);
        driver->Frames(3);
    }
    // The game goes as a killed process would: nothing more runs, and nothing more is written. Tearing
    // the engine down runs the quit hooks, which save, so the data folder is put back as it stood at the
    // kill.
    void Kill() {
        if (!engine) return;
        const fs::path data = folder.path / "data";
        const fs::path atKill = folder.path / "at-kill";
        fs::remove_all(atKill);
        if (fs::exists(data)) fs::copy(data, atKill, fs::copy_options::recursive);
        Stop();
        fs::remove_all(data);
        if (fs::exists(atKill)) fs::rename(atKill, data);
    }
    // The game quits as the player quits it: the quit hooks run and save.
    void Stop() {
        driver.reset();
        engine.reset();
        project = nullptr;
    }
    // Killed, then started again over what the kill left.
    void Restart() {
        Kill();
        Start();
    }
    // Quit normally, then started again.
    void QuitAndStart() {
        Stop();
        Start();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return engine->Service<eng::ProjectContext>().GetContainer().Get<T>();
    }
    // Until the advertisement network has a rewarded video ready (it loads on a thread of its own).
    bool WaitForRewardedVideo() {
        auto ads = Get<IRewardAdsService>();
        for (int i = 0; i < 200 && !ads->IsRewardedAvailable(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            driver->Frame();
        }
        return ads->IsRewardedAvailable();
    }
    bool Shown(const std::string& path) {
        auto* object = driver->Find(path);
        return object && object->ActiveInHierarchy();
    }

    TestDataFolder folder;
    std::shared_ptr<eng::ManualClock> clock =
        std::make_shared<eng::ManualClock>(eng::DateTime::FromCivil(2024, 3, 4, 9, 0, 0, 0, eng::DateTimeKind::Utc));
    fs::path assets;
    std::optional<eng::Engine> engine;
    std::optional<UiDriver> driver;
    ProjectInstaller* project = nullptr;

private:
    eng::Backend _backend;
};

// Missions the test can play through: pots, wins and queens, each paying 20 mission points and 10 season
// points; one kind of missions chest per league, full at 40 points.
inline void PlayableMissions(GlobalConfig& config) {
    auto mission = [](std::string icon, std::string type, std::string aim, int count, int coins, int gems,
                      std::string text = "Undefined") {
        Mission m;
        m.Icon = std::move(icon);
        m.Aim = std::move(aim);
        m.Description = "{0} to go for the reward";
        m.Type = std::move(type);
        m.MissionParams.Count = count;
        m.MissionParams.Reward = {coins, gems, 20, 10};
        m.MissionParams.TextParams = std::move(text);
        return m;
    };
    auto& missions = config.MissionsConfig;
    missions.ActiveMissionsNumber = 3;
    missions.Reserve = 2;
    missions.ReplaceReserve = 1;
    missions.ReplacePrice = 5;
    missions.HoursRegainPeriod = 4;
    // The first three fill the slots; a refill takes a kind no slot holds, with another sign.
    missions.Missions = {mission("Pot", "PotPuck", "Pot pieces", 8, 100, 0),
                         mission("Win", "WinGame", "Win matches", 3, 200, 1),
                         mission("Misc", "PotAndCoverQueen", "Cover the queen", 2, 150, 0),
                         mission("Win", "WinInRoom", "Win in the {0}", 4, 250, 2, "Rookie League"),
                         mission("Play", "PlayLuckyShot", "Play lucky shots", 2, 120, 0),
                         mission("Misc", "LevelUp", "Reach a new level", 1, 180, 0)};
    for (auto& chest : config.ChestsConfig.ChestsData) chest.PointsToUnlock = 40;
}

}  // namespace carrom::testing
