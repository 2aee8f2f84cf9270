#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chests/ChestEngine.h"
#include "chests/RefreshChestsMessage.h"
#include "engine/core/Time.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/core/GlobalEventBus.h"
#include "store/ads/IAdsService.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom::testing {

// Rewarded videos as the game's network gives them: `available` says whether there are videos at all,
// `watchToEnd` whether a shown video pays its reward. After each video shown the next one loads for
// `reloadSeconds` of the engine's unscaled time, as the shipped settings have it: meanwhile none can be
// shown, but one is expected. `FinishReload` ends the wait at once.
class FakeAds final : public IAdsService {
public:
    bool available = false;
    bool watchToEnd = true;
    int rewardedShown = 0;
    double reloadSeconds = 1.5;

    eng::Task<> SetupConfigAsync() override { co_return; }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    void ShowInterstitial(const std::string&, std::function<void()> continueAfterAdCallBack) override {
        if (continueAfterAdCallBack) continueAfterAdCallBack();
    }
    bool IsRewardedAvailable() override { return available && !Reloading(); }
    bool IsRewardedExpected() override { return available; }
    void ShowRewarded(std::function<void()> rewardedCallback, std::function<void()> continueAfterAdCallback) override {
        ++rewardedShown;
        const bool shown = IsRewardedAvailable();
        // As on the network, the next video is already loading when the reward is reported.
        if (shown) _reloadEnds = eng::Time::UnscaledTime() + reloadSeconds;
        if (shown && watchToEnd && rewardedCallback) rewardedCallback();
        if (continueAfterAdCallback) continueAfterAdCallback();
    }
    bool Reloading() const { return eng::Time::UnscaledTime() < _reloadEnds; }
    void FinishReload() { _reloadEnds = -1; }

private:
    double _reloadEnds = -1;
};

inline ChestData Chest(std::string league, std::string type, int minutes, ChestReward reward = {}) {
    ChestData data;
    data.League = std::move(league);
    data.Type = std::move(type);
    data.MinutesToUnlock = minutes;
    data.Reward = std::move(reward);
    return data;
}

inline League LeagueTitled(std::string title, int bronze = 50, int silver = 30, int gold = 20) {
    League league;
    league.Name = title;
    league.Title = std::move(title);
    league.BronzePercent = bronze;
    league.SilverPercent = silver;
    league.GoldPercent = gold;
    return league;
}

// The chest settings most tests use: 30 minutes a video, 3 videos a timer, 10 minutes a gem.
inline GlobalConfig ChestsGameConfig(std::vector<ChestData> chests = {Chest("Rookie", "Bronze", 60),
                                                                      Chest("Rookie", "Silver", 180),
                                                                      Chest("Rookie", "Gold", 480)}) {
    GlobalConfig config;
    config.Leagues = {LeagueTitled("Rookie")};
    config.ChestsConfig.CurrencyForExtraPiece = 5;
    config.ChestsConfig.MinutesPerCurrency = 10;
    config.ChestsConfig.MinutesPerAd = 30;
    config.ChestsConfig.AdsCount = 3;
    config.ChestsConfig.ChestsData = std::move(chests);
    return config;
}

// One run of the game with a chest engine over a fresh data folder; `Restart` builds a new engine over
// the saved file, as the next start of the game would.
class ChestsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        run = std::make_unique<GameRun>(_dir);
        config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", ChestsGameConfig());
        Build();
    }
    void TearDown() override {
        engine.reset();
        run.reset();
        DataFolderTest::TearDown();
    }

    void Build() {
        engine.reset();
        bus = std::make_shared<GlobalEventBus>();
        bus->Subscribe<RefreshChestsMessage>([this] { ++refreshes; });
        saveFile = std::make_shared<ChestsSaveFile>();
        saveFile->Load();
        engine = std::make_shared<ChestEngine>(bus, saveFile, config, ads);
    }
    void Restart() { Build(); }

    ChestSave& Slot(int index) { return saveFile->Data().ChestSaves.at(index); }
    std::vector<ChestState> States() {
        std::vector<ChestState> states;
        for (const ChestSave& slot : saveFile->Data().ChestSaves) states.push_back(slot.ChestState);
        return states;
    }

    std::unique_ptr<GameRun> run;
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<GlobalEventBus> bus;
    std::shared_ptr<ChestsSaveFile> saveFile;
    std::shared_ptr<ChestEngine> engine;
    int refreshes = 0;
};

}  // namespace carrom::testing
