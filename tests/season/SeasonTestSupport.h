#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePump.h"
#include "foundation/game/GlobalConfig.h"
#include "store/ads/IRewardAdsService.h"
#include "framework/core/GlobalEventBus.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom::testing {

// A rewarded-video service whose availability the test sets.
class FakeRewardAds final : public IRewardAdsService {
public:
    bool available = false;
    bool IsRewardedAvailable() override { return available; }
    void ShowRewarded(std::function<void()> rewarded, std::function<void()> continueAfterAd) override {
        if (available && rewarded) rewarded();
        if (continueAfterAd) continueAfterAd();
    }
};

// Keeps every message of one type posted on a bus, as copies.
template <class TMessage>
class Recorder {
public:
    explicit Recorder(std::shared_ptr<IEventBus> bus) : _bus(std::move(bus)) {
        _token = _bus->Subscribe<TMessage>([this](const TMessage& m) { messages.push_back(m); });
    }
    ~Recorder() { _bus->Unsubscribe<TMessage>(_token); }

    std::vector<TMessage> messages;

private:
    std::shared_ptr<IEventBus> _bus;
    SubscriptionToken _token;
};

// A configured mission; its aim is "Go <type> {0}".
inline Mission MakeMission(std::string icon, std::string type, int count, std::string text = "Undefined",
                           Reward reward = {10, 0, 5, 4}) {
    Mission m;
    m.Icon = std::move(icon);
    m.Aim = "Go " + type + " {0}";
    m.Description = "{0} times";
    m.Type = std::move(type);
    m.MissionParams = {count, reward, std::move(text)};
    return m;
}

// One league, "Rookie", with one chest kind that missions fill with `points`.
inline GlobalConfig RookieLeagueWithChest(std::string type, int points) {
    GlobalConfig config;
    config.Leagues = {League{.Name = "r", .Title = "Rookie"}};
    ChestData chest;
    chest.League = "Rookie";
    chest.Type = std::move(type);
    chest.PointsToUnlock = points;
    config.ChestsConfig.ChestsData = {chest};
    return config;
}

// A fresh data folder with a running engine over it, whose clocks the test moves and whose frames it
// pumps. Subclasses release what they hold in Release(), before the engine goes.
class SeasonTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        run = std::make_unique<GameRun>(_dir);
        pump = std::make_unique<eng::FramePump>(run->engine);
    }
    void TearDown() override {
        Release();
        pump.reset();
        run.reset();
        DataFolderTest::TearDown();
    }
    virtual void Release() {}

    std::unique_ptr<GameRun> run;
    std::unique_ptr<eng::FramePump> pump;
};

}  // namespace carrom::testing
