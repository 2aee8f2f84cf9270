#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"
#include "foundation/save/local/FileIOHelper.h"
#include "tests/e2e/CarromProcess.h"
#include "tests/e2e/FlowKill.h"
#include "tests/foundation/FoundationTestRun.h"

namespace {

namespace fs = std::filesystem;
using carrom::e2e::KeptAside;
using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::TempDir;

// The game's built assets with a configuration of the test's own: every chest gives exactly 1000 coins,
// the first mission is one pot for 300 coins, 2 gems, 40 mission points (a full missions chest) and 10
// season points.
fs::path GrantAssets(const fs::path& folder) {
    const fs::path assets = carrom::e2e::CopyOfBuiltAssets(folder);
    const fs::path file = assets / "config" / "GlobalConfig.json";
    auto config = nlohmann::ordered_json::parse(ReadText(file));
    for (auto& chest : config["ChestsConfig"]["ChestsData"]) {
        auto& reward = chest["Reward"];
        reward["CoinsMin"] = reward["CoinsMax"] = 1000;
        reward["GemsMin"] = reward["GemsMax"] = 0;
        reward["Items"] = nlohmann::ordered_json::array({{{"Skin", "Coins"}, {"Amount", 1000}, {"IsExtra", false}}});
        reward["ExtraItems"] = nlohmann::ordered_json::array();
        chest["PointsToUnlock"] = 40;
    }
    auto mission = [](const char* icon, const char* type, int count, int coins, int gems) {
        return nlohmann::ordered_json{{"Icon", icon},
                                      {"Aim", type},
                                      {"Description", "{0} to go"},
                                      {"Type", type},
                                      {"MissionParams",
                                       {{"Count", count},
                                        {"Reward", {{"Coins", coins}, {"Gems", gems}, {"MP", 40}, {"CP", 10}}},
                                        {"TextParams", "Undefined"}}}};
    };
    config["MissionsConfig"]["Missions"] = nlohmann::ordered_json::array(
        {mission("Pot", "PotPuck", 1, 300, 2), mission("Win", "WinGame", 3, 200, 1),
         mission("Misc", "PotAndCoverQueen", 2, 150, 0), mission("Play", "PlayLuckyShot", 2, 120, 0)});
    std::ofstream(file) << config.dump(2);
    return assets;
}

// What the saves hold of the grants, read as the game reads them, without touching them.
struct Grants {
    bool readable = false;
    int coins = 0, gems = 0, seasonPoints = 0, missionPoints = 0;
    bool dayCollected = false, missionWaiting = false, freeClaimed = false, premiumClaimed = false;

    static Grants Of(const fs::path& data) {
        Grants g;
        carrom::testing::GameRun run(data);
        auto read = [](const char* name) {
            const std::string text = carrom::FileIOHelper::LoadDecryptedText(name);
            return text.empty() ? eng::JsonDoc::object() : eng::ReadJson(text);
        };
        try {
            auto user = read("UserData");
            g.coins = user.at("coinsAmount").at("value").get<int>();
            g.gems = user.at("gemsAmount").at("value").get<int>();
            auto pass = read("BattlePassData");
            if (pass.contains("SeasonPoints")) g.seasonPoints = pass.at("SeasonPoints").at("value").get<int>();
            if (pass.contains("StageSaves") && pass.at("StageSaves").size() > 2) {
                g.freeClaimed = pass.at("StageSaves")[2].at("FreeRewardsCollected")[0].get<bool>();
                g.premiumClaimed = pass.at("StageSaves")[2].at("PremiumRewardsCollected")[0].get<bool>();
            }
            auto missions = read("MissionsData");
            if (missions.contains("Chest"))
                g.missionPoints =
                    missions.at("Chest").at("CurrentCount").get<int>() + missions.at("Chest").at("ExtraMP").get<int>();
            if (missions.contains("Missions") && !missions.at("Missions").empty()) {
                const auto& slot = missions.at("Missions")[0];
                g.missionWaiting =
                    slot.at("IsAvailable").get<bool>() &&
                    slot.at("CurrentCount").get<int>() >= slot.at("Mission").at("MissionParams").at("Count").get<int>();
            }
            auto daily = read("DailyRewardData");
            if (daily.contains("Rewards") && !daily.at("Rewards").empty())
                g.dayCollected = daily.at("Rewards").back().at("Collected").get<bool>();
            g.readable = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the saves could not be read: " << e.what();
        }
        return g;
    }
    std::vector<int> Values() const {
        return {coins, gems, seasonPoints, missionPoints, dayCollected, missionWaiting, freeClaimed, premiumClaimed};
    }
    std::string Text() const {
        return "coins " + std::to_string(coins) + ", gems " + std::to_string(gems) + ", season points " +
               std::to_string(seasonPoints) + ", mission points " + std::to_string(missionPoints) +
               (dayCollected ? ", day collected" : "") + (missionWaiting ? ", mission waiting" : "") +
               (freeClaimed ? ", free claimed" : "") + (premiumClaimed ? ", premium claimed" : "");
    }
};

class GrantKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TempDir("grantkill");
        data = dir / "data";
        assets = GrantAssets(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The road player playing `flow` over the data folder; with `killAt` above 0 it is signalled right
    // after the flow's killAt-th save is renamed into place.
    carrom::e2e::FlowRun Play(const std::string& flow, int killAt = 0, int signal = SIGKILL) {
        return carrom::e2e::PlayWatched(
            {.data = data, .assets = assets, .dir = dir, .flow = flow, .killAfter = killAt, .signal = signal});
    }
    // The game's data folder as `base` holds it.
    void Reset(const fs::path& base) {
        fs::remove_all(data);
        fs::copy(base, data, fs::copy_options::recursive);
        fs::remove(data / "flow-start");
        fs::remove(data / "flow-end");
    }
    // The state `prepare` leaves, kept aside.
    fs::path Base(const std::vector<std::string>& prepare) {
        fs::remove_all(data);
        fs::create_directories(data);
        for (const auto& flow : prepare)
            EXPECT_EQ(Play(flow).exitCode, 0) << flow << ": " << ReadText(dir / "player-errors.txt");
        const fs::path base = dir / "base";
        fs::remove_all(base);
        fs::copy(data, base, fs::copy_options::recursive);
        return base;
    }

    // Killed right after each save the flow renames into place (every write point of it), then started
    // again as the real game: the saves hold the grant wholly or not at all, and playing the flow again
    // brings them to what an uninterrupted flow left, so nothing is lost or given twice.
    void KillAtEveryWrite(const std::string& flow, const std::vector<std::string>& prepare) {
        const fs::path base = Base(prepare);
        Reset(base);
        const Grants before = Grants::Of(data);
        const carrom::e2e::FlowRun whole = Play(flow);
        ASSERT_EQ(whole.exitCode, 0) << ReadText(dir / "player-errors.txt");
        const Grants after = Grants::Of(data);
        ASSERT_NE(after.Values(), before.Values()) << flow << " gave nothing: " << after.Text();
        ASSERT_GT(static_cast<int>(whole.landed.size()), 0);
        std::cout << "[ GrantKill ] " << flow << ": " << static_cast<int>(whole.landed.size()) << " write points ("
                  << carrom::e2e::Joined(whole.landed) << "); " << before.Text() << " -> " << after.Text() << std::endl;
        for (int k = 1; k <= static_cast<int>(whole.landed.size()); ++k) {
            const std::string when = flow + " killed after write " + std::to_string(k) + " of " +
                                     std::to_string(static_cast<int>(whole.landed.size()));
            Reset(base);
            const carrom::e2e::FlowRun killed = Play(flow, k);
            ASSERT_TRUE(killed.killed) << when << ": the flow wrote only " << killed.landed.size();
            ASSERT_TRUE(KeptAside(data).empty()) << when;
            ASSERT_EQ(RunCarrom({"--headless", "--frames", "20", "--data-dir", data.string()}), 0)
                << when << ": the game starts";
            const Grants settled = Grants::Of(data);
            ASSERT_TRUE(settled.readable) << when;
            EXPECT_TRUE(settled.Values() == before.Values() || settled.Values() == after.Values())
                << when << ": wholly or not at all, got " << settled.Text();
            ASSERT_TRUE(KeptAside(data).empty()) << when;
            ASSERT_EQ(Play(flow).exitCode, 0) << when << ": " << ReadText(dir / "player-errors.txt");
            EXPECT_EQ(Grants::Of(data).Values(), after.Values())
                << when << ": played again, " << Grants::Of(data).Text() << " instead of " << after.Text();
        }
    }

    fs::path dir, data, assets;
};

TEST_F(GrantKill, ADailyReward) {
    KillAtEveryWrite("daily", {"start"});
}

TEST_F(GrantKill, AMissionCollect) {
    KillAtEveryWrite("mission", {"start", "missions-ready"});
}

TEST_F(GrantKill, TheMissionsChest) {
    KillAtEveryWrite("missionschest", {"start", "missions-ready", "mission"});
}

TEST_F(GrantKill, ASeasonRewardClaim) {
    KillAtEveryWrite("seasonclaim", {"start", "season-ready"});
}

TEST_F(GrantKill, ASeasonChestClaim) {
    KillAtEveryWrite("seasonchest", {"start", "season-ready"});
}

}  // namespace
