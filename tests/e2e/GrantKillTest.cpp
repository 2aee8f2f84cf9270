#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"
#include "foundation/save/local/FileIOHelper.h"
#include "tests/e2e/CarromProcess.h"
#include "tests/e2e/FlowKill.h"
#include "tests/e2e/SavedGame.h"
#include "tests/foundation/FoundationTestRun.h"
#include "tests/support/GameServer.h"

namespace {

namespace fs = std::filesystem;
using carrom::e2e::KeptAside;
using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::SavedGame;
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

// What the saves hold of the grants, read as the game reads them, without touching them: besides the
// balances, the stages, missions and day claimed, the lucky shots, the pass, the chests in the slots and
// owed, and the store's records (deliveries in progress, purchases the store was not told are granted).
struct Grants {
    bool readable = false;
    int coins = 0, gems = 0, seasonPoints = 0, missionPoints = 0;
    bool dayCollected = false, missionWaiting = false, freeClaimed = false, premiumClaimed = false;
    SavedGame saved;

    static Grants Of(const fs::path& data) {
        Grants g;
        g.saved = SavedGame::Of(data);
        EXPECT_TRUE(g.saved.readable) << g.saved.error;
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
            g.readable = g.saved.readable;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the saves could not be read: " << e.what();
        }
        return g;
    }
    std::vector<int> Values() const {
        return {coins,
                gems,
                seasonPoints,
                missionPoints,
                dayCollected,
                missionWaiting,
                freeClaimed,
                premiumClaimed,
                saved.goldenShots,
                saved.luckyShotsPlayed,
                saved.freeShotSpent,
                saved.ownsPass,
                saved.chests,
                saved.owedChests,
                saved.pendingDeliveries,
                saved.unconfirmedPurchases};
    }
    std::string Text() const {
        return "coins " + std::to_string(coins) + ", gems " + std::to_string(gems) + ", season points " +
               std::to_string(seasonPoints) + ", mission points " + std::to_string(missionPoints) +
               (dayCollected ? ", day collected" : "") + (missionWaiting ? ", mission waiting" : "") +
               (freeClaimed ? ", free claimed" : "") + (premiumClaimed ? ", premium claimed" : "") + ", golden shots " +
               std::to_string(saved.goldenShots) + ", shots played " + std::to_string(saved.luckyShotsPlayed) +
               (saved.freeShotSpent ? ", free shot spent" : "") + (saved.ownsPass ? ", pass owned" : "") + ", chests " +
               std::to_string(saved.chests) + "+" + std::to_string(saved.owedChests) + " owed" + ", store records " +
               std::to_string(saved.pendingDeliveries) + "/" + std::to_string(saved.unconfirmedPurchases);
    }
};

// How a flow is stopped.
struct Kills {
    int signal = SIGKILL;
    // The flow gives nothing when played again once it was given (a claim, not a purchase).
    bool replays = true;
    int randomMoments = 3;
    // A flow that plays the first part of this one: what it leaves is whole too.
    std::string firstPart{};
    // Moments seen outside the data folder to stop it at too.
    std::vector<std::pair<std::string, std::function<bool()>>> moments{};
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
        if (onReset) onReset();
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

    // The real game started on the data folder, as a player starts it again.
    void Restart(const std::string& when) {
        ASSERT_EQ(RunCarrom({"--headless", "--frames", std::to_string(restartFrames), "--data-dir", data.string()}), 0)
            << when << ": the game starts";
        ASSERT_TRUE(KeptAside(data).empty()) << when;
    }

    // Stopped right after each save the flow renames into place (every write point of it) and at a few
    // random moments of it, then started again as the real game: the saves hold the grant wholly or not at
    // all, a second start changes nothing more, and playing the flow again (one that replays) brings them
    // to what an uninterrupted flow left, so nothing is lost or given twice.
    void KillAtEveryWrite(const std::string& flow, const std::vector<std::string>& prepare, Kills kills = {}) {
        KillAtEveryWriteFrom(flow, Base(prepare), std::move(kills));
    }
    void KillAtEveryWriteFrom(const std::string& flow, const fs::path& base, Kills kills) {
        Reset(base);
        const Grants before = Grants::Of(data);
        const carrom::e2e::FlowRun uninterrupted = Play(flow);
        ASSERT_EQ(uninterrupted.exitCode, 0) << ReadText(dir / "player-errors.txt");
        const Grants after = Grants::Of(data);
        ASSERT_NE(after.Values(), before.Values()) << flow << " gave nothing: " << after.Text();
        std::vector<std::vector<int>> whole = {before.Values(), after.Values()};
        if (!kills.firstPart.empty()) {
            Reset(base);
            ASSERT_EQ(Play(kills.firstPart).exitCode, 0) << ReadText(dir / "player-errors.txt");
            whole.push_back(Grants::Of(data).Values());
            std::cout << "[ GrantKill ] " << flow << " begins with " << kills.firstPart << ": "
                      << Grants::Of(data).Text() << std::endl;
            Reset(base);
            ASSERT_EQ(Play(flow).exitCode, 0);
        }
        const int points = static_cast<int>(uninterrupted.landed.size());
        ASSERT_GT(points, 0);
        const char* how = kills.signal == SIGKILL ? "killed" : "quit";
        std::cout << "[ GrantKill ] " << flow << ": " << points << " write points ("
                  << carrom::e2e::Joined(uninterrupted.landed) << "), " << how << " after each and at "
                  << kills.randomMoments << " random moments of " << uninterrupted.flowMs << " ms; " << before.Text()
                  << " -> " << after.Text() << std::endl;
        std::mt19937 random(static_cast<unsigned>(::getpid()));
        std::vector<int> left(whole.size());  // how many stops left each whole state
        const int stops = points + kills.randomMoments + static_cast<int>(kills.moments.size());
        for (int k = 1; k <= stops; ++k) {
            carrom::e2e::FlowPlay play{
                .data = data, .assets = assets, .dir = dir, .flow = flow, .signal = kills.signal};
            std::string when = flow + " " + how + " ";
            if (k <= points) {
                play.killAfter = k;
                when += "after write " + std::to_string(k) + " of " + std::to_string(points);
            } else if (k <= points + kills.randomMoments) {
                play.killAfterMs = std::uniform_int_distribution<int>(1, std::max(uninterrupted.flowMs, 2))(random);
                when += std::to_string(play.killAfterMs) + " ms into it";
            } else {
                const auto& [name, moment] = kills.moments[k - points - kills.randomMoments - 1];
                play.killWhen = moment;
                when += name;
            }
            Reset(base);
            const carrom::e2e::FlowRun killed = carrom::e2e::PlayWatched(play);
            if (k <= points && !killed.killed) {
                // The stored preferences are also written as time passes, so a run may write one of them
                // fewer than the first run did: it must then have played the flow to its end.
                ASSERT_EQ(killed.exitCode, 0)
                    << when << ": the flow wrote only " << killed.landed.size() << " and did not end";
                when += ", which this run did not reach";
            }
            if (k > points + kills.randomMoments) {
                ASSERT_TRUE(killed.killed) << when << ": the moment never came";
            }
            if (kills.signal != SIGKILL && killed.killed) {
                EXPECT_EQ(killed.exitCode, 0) << when << ": a quit";
            }
            when += " (" + carrom::e2e::Joined(killed.landed) + ")";
            Restart(when);
            const Grants settled = Grants::Of(data);
            ASSERT_TRUE(settled.readable) << when;
            const auto found = std::find(whole.begin(), whole.end(), settled.Values());
            EXPECT_NE(found, whole.end()) << when << ": wholly or not at all, got " << settled.Text();
            if (found != whole.end()) ++left[found - whole.begin()];
            if (alsoCheck) alsoCheck(settled, when);
            Restart(when);
            EXPECT_EQ(Grants::Of(data).Values(), settled.Values())
                << when << ": a second start settled more: " << Grants::Of(data).Text();
            if (!kills.replays) continue;
            ASSERT_EQ(Play(flow).exitCode, 0) << when << ": " << ReadText(dir / "player-errors.txt");
            EXPECT_EQ(Grants::Of(data).Values(), after.Values())
                << when << ": played again, " << Grants::Of(data).Text() << " instead of " << after.Text();
        }
        std::cout << "[ GrantKill ] " << flow << ": " << left[1] << " stops left it given, " << left[0] << " untouched"
                  << (left.size() > 2 ? ", " + std::to_string(left[2]) + " with its first part given" : "")
                  << std::endl;
    }

    fs::path dir, data, assets;
    // What outside the data folder goes back with it.
    std::function<void()> onReset;
    // Checked too after each start that follows a stop.
    std::function<void(const Grants& settled, const std::string& when)> alsoCheck;
    // How many frames each start runs before the saves are read.
    int restartFrames = 120;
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

// A terminate signal is the player closing the game: the claim's popup is open after its first write.
TEST_F(GrantKill, ASeasonRewardClaimQuitWithItsPopupOpen) {
    KillAtEveryWrite("seasonclaim", {"start", "season-ready"}, {.signal = SIGTERM});
}

TEST_F(GrantKill, OpenNextInTheChestPopup) {
    KillAtEveryWrite("open-next", {"start", "chest-ready"}, {.replays = false, .firstPart = "chest-open"});
}

TEST_F(GrantKill, AFreeLuckyShot) {
    KillAtEveryWrite("luckyshot", {"start"});
}

// The golden shot's prize is decided by the shot and saved with its spend: never drawn again.
TEST_F(GrantKill, AGoldenLuckyShot) {
    KillAtEveryWrite("luckyshot", {"start", "golden-ready"});
}

// Each kind the desktop store sells, bought where the game sells it: a payment the store took is granted
// at the next start when the game died first, once, and the store's records are settled.
class DesktopStorePurchase : public GrantKill, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesktopStorePurchase, IsGrantedOnceWhereverTheGameStops) {
    KillAtEveryWrite(GetParam(), {"start", "shots-spent"}, {.replays = false});
}

INSTANTIATE_TEST_SUITE_P(GrantKill, DesktopStorePurchase,
                         ::testing::Values("store-gems", "store-coins", "store-golden", "store-pass"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

// A gift from a friend accepted on the Friends tab against the test's game server on 127.0.0.1. The
// server books a gift when it says yes to its acceptance: after each start that follows a stop, a gift the
// server booked is credited once, and one it did not book is neither credited nor gone.
class GiftKill : public GrantKill {
protected:
    void SetUp() override {
        GrantKill::SetUp();
        server.Start();
        const fs::path file = assets / "config" / "GlobalConfig.json";
        auto config = nlohmann::ordered_json::parse(ReadText(file));
        config["ServerCommunicatorConfig"]["ServerIsEnabled"] = true;
        config["ServerCommunicatorConfig"]["BaseUrl"] = server.BaseUrl();
        config["FriendsConfig"]["GiftAmount"] = 50;
        std::ofstream(file) << config.dump(2);
        // A start settles the gift from the server's answer, which comes in real time while headless
        // frames run as fast as they can: on a loaded machine 120 frames can end before it comes.
        restartFrames = 6000;
    }
    void TearDown() override {
        server.Stop();
        GrantKill::TearDown();
    }
    carrom::testing::GameServer server;
};

TEST_F(GiftKill, AGiftAcceptedOnTheFriendsTab) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Each start settles the gift from the server's answer, which comes in real time, while a headless
    // start's frames run on the virtual clock: a sanitized start ends before the answer can come. The
    // plain build runs this test.
    GTEST_SKIP() << "a sanitized start ends before the game server's answer";
#endif
    std::string me, asha;
    int coinsBefore = 0, giftedCoins = 0;
    size_t accepted = 0;
    // The game's account, made at its first start, befriended by another player who then sends a gift
    // (again each time the data folder goes back, unless the last one is still waiting).
    onReset = [&] {
        if (me.empty()) return;
        if (server.FindAccount(me)->gifts.empty()) server.SendGift(asha, me);
        accepted = server.Requests("/api/v1/acceptgift").size();
    };
    alsoCheck = [&](const Grants& settled, const std::string& when) {
        const bool booked = server.FindAccount(me)->gifts.empty();
        EXPECT_EQ(settled.coins, booked ? giftedCoins : coinsBefore) << when << (booked ? ": booked" : ": not booked");
    };
    const fs::path base = Base({"start"});
    ASSERT_EQ(server.AccountCount(), 1u) << "the game signed in";
    me = "u1";
    ASSERT_TRUE(server.FindAccount(me).has_value());
    asha = server.AddPlayer("Asha");
    server.RequestFriendship(me, asha);
    server.AcceptFriendship(asha, me);
    coinsBefore = Grants::Of(base).coins;
    giftedCoins = coinsBefore + 50;
    Kills kills{.replays = true};
    kills.moments.push_back(
        {"as the server books the gift", [&] { return server.Requests("/api/v1/acceptgift").size() > accepted; }});
    KillAtEveryWriteFrom("gift", base, kills);
}

}  // namespace
