#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/CarromProcess.h"
#include "tests/e2e/SavedGame.h"

namespace {

namespace fs = std::filesystem;
using carrom::e2e::KeptAside;
using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::TempDir;
using carrom::e2e::WaitForCarrom;

// The game's built assets with a configuration of the test's own: 50 coins and 100 gems to start (the
// first league's fee of 100 needs the gems-to-coins offer, and there are gems for more offers when the
// kills have eaten the coins), the opponent letting the player win after every lost match (so many
// matches owe a chest), 130 experience for any match, an interstitial after every match.
fs::path RoadAssets(const fs::path& folder) {
    const fs::path assets = carrom::e2e::CopyOfBuiltAssets(folder);
    std::string text = ReadText(assets / "config" / "GlobalConfig.json");
    for (auto [from, to] :
         {std::pair{"\"Coins\": 500,\n    \"Gems\": 10", "\"Coins\": 50,\n    \"Gems\": 100"},
          std::pair{"\"AdsFreeGamesSpan\": 2", "\"AdsFreeGamesSpan\": 0"},
          std::pair{"\"PlayerLooseStreakForWinSolution\": 2", "\"PlayerLooseStreakForWinSolution\": 1"},
          std::pair{"\"WinExp\": 20,", "\"WinExp\": 130,"}, std::pair{"\"LooseExp\": 5,", "\"LooseExp\": 130,"}}) {
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, std::string(from).size(), to);
    }
    std::ofstream(assets / "config" / "GlobalConfig.json") << text;
    return assets;
}

// What the saves on disk hold, with what the road's fees come to: 50 coins to start, 1000 per 10 gems
// changed, 200 per win.
struct Saved : carrom::e2e::SavedGame {
    static Saved Of(const fs::path& data) {
        Saved s;
        static_cast<carrom::e2e::SavedGame&>(s) = carrom::e2e::SavedGame::Of(data);
        EXPECT_TRUE(s.readable) << "the saves could not be read: " << s.error;
        return s;
    }
    int FeesPaid() const { return Spent() / 100; }
    bool FeesWhole() const { return Spent() % 100 == 0; }
    int Spent() const { return 50 + 100 * (100 - gems) + 200 * won - coins; }
};

// What holds whatever moment the game was stopped at, in every file the road writes: every match
// counted with its experience, its prize and (once the menu was reached again) its chest and season
// points, each exactly once; the fees a whole number of leagues' fees, at least one per match and at
// most one per started road more; no chest owed, no store delivery left in progress.
void ExpectConsistent(const Saved& s, int roadsStarted, const std::string& when) {
    ASSERT_TRUE(s.readable) << when << ": " << s.error;
    EXPECT_EQ(s.xp, 130 * s.played) << when << ": " << s.Text();
    EXPECT_EQ((100 - s.gems) % 10, 0) << when << ": the gems go by whole offers";
    EXPECT_TRUE(s.FeesWhole()) << when << ": " << s.Text();
    EXPECT_GE(s.FeesPaid(), s.played) << when << ": a prize counted twice, or a match without its fee: " << s.Text();
    EXPECT_LE(s.FeesPaid(), roadsStarted) << when << ": a fee taken twice: " << s.Text();
    EXPECT_LE(s.lastMatchPoints, s.played) << when << ": season points of a match not played";
    EXPECT_EQ(s.owedChests, 0) << when;
    EXPECT_EQ(s.pendingDeliveries, 0) << when << ": the road buys nothing from the store";
    EXPECT_EQ(s.unconfirmedPurchases, 0) << when;
}

// Once the menu has settled what the matches owed: every match's season points in the battle pass, once
// (the first league pays 10 for a win and 2 for a loss).
void ExpectSettled(const Saved& s, const std::string& when) {
    EXPECT_EQ(s.lastMatchPoints, s.played) << when << ": " << s.Text();
    EXPECT_EQ(s.seasonPoints, 10 * s.won + 2 * (s.played - s.won)) << when << ": " << s.Text();
}

// The real game played along the main road (menu, Play Classic, the league with the gems-to-coins
// offer, pre-match, match, win scene, menu) and killed at random moments of it (every other one early in
// the win scene, just after the match was booked), then started again:
// after each restart the saves hold every match with its experience, prize and chest exactly once and
// no fee twice, and the restart itself changes no balance. The moments are random per run; a failure
// prints the seed, and CARROM_KILL_SEED repeats it.
TEST(RoadKill, KillingTheGameAnywhereOnTheRoadLosesAndDoublesNothing) {
    constexpr int kills = 12;
    auto dir = TempDir("roadkill");
    auto data = dir / "data";
    const fs::path assets = RoadAssets(dir);
    // The game with the UI driver playing it; its steps and log go to a file beside the data folder.
    auto start = [&](int roads, unsigned seed) {
        std::vector<std::string> args = {"--data-dir", data.string(), "--assets", assets.string(),
                                         "--speed",    "4",           "--seed",   std::to_string(seed)};
        if (roads > 0) args.insert(args.end(), {"--roads", std::to_string(roads)});
        return carrom::e2e::StartProgram(CARROM_ROAD_PLAYER, args, dir / "player-errors.txt", dir / "player.txt");
    };

    // One whole road first, to learn how long a road takes.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(WaitForCarrom(start(1, 1)), 0) << ReadText(dir / "player-errors.txt");
    const auto roadMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
    Saved last = Saved::Of(data);
    int roadsStarted = 1;
    ExpectConsistent(last, roadsStarted, "after a whole road");
    ExpectSettled(last, "after a whole road");
    EXPECT_EQ(last.played, 1);
    EXPECT_EQ(last.gems, 90) << "the offer was taken";
    EXPECT_EQ(last.chests, last.won);

    unsigned seed = std::random_device{}();
    if (const char* forced = std::getenv("CARROM_KILL_SEED")) seed = unsigned(std::strtoul(forced, nullptr, 10));
    SCOPED_TRACE("CARROM_KILL_SEED=" + std::to_string(seed) + ", a road takes " + std::to_string(roadMs) + " ms");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(300, std::max<long>(400, roadMs));
    // Every other kill comes just after the win scene started: between the match's booking and the
    // chest's placement, where a stop would lose the chest unless the next start settles it.
    std::uniform_int_distribution<long> afterWin(0, 1500);
    // How often the player has reached a step, over all its runs.
    auto steps = [&](const std::string& step) {
        const std::string told = ReadText(dir / "player.txt");
        int count = 0;
        for (size_t at = told.find(step); at != std::string::npos; at = told.find(step, at + 1)) ++count;
        return count;
    };
    auto wins = [&] { return steps("step win"); };
    for (int kill = 0; kill < kills; ++kill) {
        const int winsBefore = wins();
        pid_t game = start(0, seed + kill);
        ASSERT_GT(game, 0);
        long after = 0;
        if (kill % 2 == 1) {
            for (int wait = 0; wait < 6000 && wins() == winsBefore; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            after = afterWin(random);
        } else {
            after = moment(random);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(after));
        ::kill(game, SIGKILL);
        WaitForCarrom(game);
        const std::string when = "kill " + std::to_string(kill) + " after " + std::to_string(after) + " ms" +
                                 (kill % 2 == 1 ? " of the win scene" : "");

        // A run may start more than one road before the kill; each start is told before its fee.
        roadsStarted = steps("step main");
        const Saved killed = Saved::Of(data);
        ASSERT_TRUE(killed.readable) << when << ": " << killed.error;
        EXPECT_GE(killed.played, last.played) << when;
        EXPECT_GE(killed.FeesPaid(), last.FeesPaid()) << when;
        EXPECT_GE(killed.seasonPoints, last.seasonPoints) << when;
        EXPECT_GE(killed.missionProgress, last.missionProgress) << when << ": mission progress went back";
        ASSERT_TRUE(KeptAside(data).empty()) << when;

        // The real game started again on the folder: the menu settles what the road owed, nothing more.
        ASSERT_EQ(RunCarrom({"--headless", "--frames", "20", "--data-dir", data.string()}), 0) << when;
        const Saved reloaded = Saved::Of(data);
        ExpectConsistent(reloaded, roadsStarted, when);
        ExpectSettled(reloaded, when);
        EXPECT_GE(reloaded.missionProgress, killed.missionProgress) << when << ": the start lowered mission progress";
        EXPECT_EQ(reloaded.coins, killed.coins) << when;
        EXPECT_EQ(reloaded.gems, killed.gems) << when;
        EXPECT_EQ(reloaded.xp, killed.xp) << when;
        EXPECT_EQ(reloaded.played, killed.played) << when;
        EXPECT_EQ(reloaded.chests, std::min(4, reloaded.won)) << when << ": every won match's chest, once";
        // Every match is booked for the missions and the battle pass, and the start has settled the last.
        EXPECT_EQ(reloaded.pendingMissionMatch, reloaded.played) << when;
        EXPECT_EQ(reloaded.lastMatchProgress, reloaded.pendingMissionMatch)
            << when << ": the last match's mission progress reached the missions";
        EXPECT_EQ(reloaded.lastMatchPoints, reloaded.pendingSeasonMatch)
            << when << ": the last match's season points reached the battle pass";
        ASSERT_TRUE(KeptAside(data).empty()) << when;
        last = reloaded;
    }
    // And the road still plays to its end on what the kills left.
    ASSERT_EQ(WaitForCarrom(start(1, seed)), 0) << ReadText(dir / "player-errors.txt");
    const Saved end = Saved::Of(data);
    ExpectConsistent(end, steps("step main"), "after the last road");
    ExpectSettled(end, "after the last road");
    EXPECT_EQ(end.played, last.played + 1);
    EXPECT_EQ(end.chests, std::min(4, end.won));
    fs::remove_all(dir);
}

}  // namespace
