#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonRead.h"
#include "tests/e2e/CarromProcess.h"
#include "tests/e2e/SavedGame.h"

namespace {

namespace fs = std::filesystem;
using carrom::e2e::KeptAside;
using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::SavedGame;
using carrom::e2e::TempDir;

// The files renamed into place in a folder, as inotify tells them: every save the game writes lands so.
class RenameWatch {
public:
    explicit RenameWatch(const fs::path& dir) : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (_fd >= 0) inotify_add_watch(_fd, dir.c_str(), IN_MOVED_TO);
    }
    ~RenameWatch() {
        if (_fd >= 0) close(_fd);
    }
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;

    bool Watching() const { return _fd >= 0; }
    // The names landed since the last call, waiting at most `milliseconds` for the first.
    std::vector<std::string> Next(int milliseconds) {
        std::vector<std::string> names;
        pollfd ready{_fd, POLLIN, 0};
        if (poll(&ready, 1, milliseconds) <= 0) return names;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t length; (length = read(_fd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len > 0) names.emplace_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        return names;
    }

private:
    int _fd;
};

// How one run of a flow went: the save files it renamed into place, in order, before it ended or was
// killed, and those that still landed after the kill was sent (a kill comes a moment after the rename
// that called it).
struct FlowRun {
    int exitCode = -1;
    bool killed = false;
    std::vector<std::string> landed;
    int landedAfterKill = 0;
};

// The built assets of the game, as the player reads them.
fs::path BuiltAssets() {
    return fs::path(CARROM_EXE).parent_path() / "assets";
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Plays `flow` of the main menu over `data` with the road player as a child process, watching the data
// folder from the moment the flow starts, and SIGKILLs the player right after the `killAfter`-th save file
// is renamed into place (0: never).
FlowRun PlayFlow(const std::string& flow, const fs::path& data, const fs::path& dir, int killAfter) {
    FlowRun run;
    const fs::path go = dir / "go";
    const fs::path told = dir / "player.txt";
    fs::remove(go);
    const int readyBefore = Count(ReadText(told), "step ready");
    RenameWatch watch(data);
    EXPECT_TRUE(watch.Watching());
    pid_t player = carrom::e2e::StartProgram(
        CARROM_ROAD_PLAYER,
        {"--data-dir", data.string(), "--assets", BuiltAssets().string(), "--flow", flow, "--go", go.string()},
        dir / "player-errors.txt", told);
    EXPECT_GT(player, 0);
    if (player <= 0) return run;
    // The flow starts once the player waits on the menu: what its start wrote is not counted.
    for (int wait = 0; wait < 3000 && Count(ReadText(told), "step ready") == readyBefore; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    watch.Next(0);
    std::ofstream(go) << "go";
    int status = 0;
    for (bool ended = false; !ended;) {
        for (const std::string& name : watch.Next(20)) {
            if (name == "flow-start" || name == "flow-end") continue;  // the player's own marks, not saves
            if (run.killed) {
                ++run.landedAfterKill;
                continue;
            }
            run.landed.push_back(name);
            if (static_cast<int>(run.landed.size()) == killAfter) {
                ::kill(player, SIGKILL);
                run.killed = true;
            }
        }
        ended = waitpid(player, &status, WNOHANG) == player;
    }
    for (const std::string& name : watch.Next(20)) {
        (void)name;
        if (run.killed) ++run.landedAfterKill;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(go);
    return run;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What a chest gives, from its configuration entry: coins and gems drawn in their ranges (upper bounds
// excluded), and each piece entry's pieces.
struct ChestGift {
    int coinsMin = 0, coinsMax = 0, gemsMin = 0, gemsMax = 0;
    std::map<std::string, int> pieces;

    static ChestGift Of(const eng::JsonDoc& chest) {
        ChestGift gift;
        const auto& reward = chest.at("Reward");
        int coinEntries = 0, gemEntries = 0;
        auto add = [&](const eng::JsonDoc& item) {
            const std::string skin = item.at("Skin").get<std::string>();
            if (skin == "Coins")
                ++coinEntries;
            else if (skin == "Gems")
                ++gemEntries;
            else
                gift.pieces[skin] += item.at("Amount").get<int>();
        };
        for (const auto& item : reward.at("Items")) add(item);
        for (const auto& item : reward.at("ExtraItems")) add(item);  // no video in a headless run: given too
        const int coinsMin = reward.at("CoinsMin").get<int>(), coinsMax = reward.at("CoinsMax").get<int>();
        const int gemsMin = reward.at("GemsMin").get<int>(), gemsMax = reward.at("GemsMax").get<int>();
        gift.coinsMin = coinEntries * coinsMin;
        gift.coinsMax = coinEntries * std::max(coinsMin, coinsMax - 1);
        gift.gemsMin = gemEntries * gemsMin;
        gift.gemsMax = gemEntries * std::max(gemsMin, gemsMax - 1);
        return gift;
    }
    // Whether `after` holds exactly this chest more than `before`, besides `paidGems`.
    bool GivenOnce(const SavedGame& before, const SavedGame& after, int paidGems) const {
        const int coins = after.coins - before.coins, gems = after.gems - before.gems + paidGems;
        if (coins < coinsMin || coins > coinsMax || gems < gemsMin || gems > gemsMax) return false;
        for (const auto& [skin, count] : pieces) {
            auto was = before.items.count(skin) ? before.items.at(skin) : std::pair{0, 0};
            auto now = after.items.count(skin) ? after.items.at(skin) : std::pair{0, 0};
            if (now.second - was.second != count || now.first != was.first) return false;
        }
        return true;
    }
    // Whether `after` holds nothing of it.
    bool NotGiven(const SavedGame& before, const SavedGame& after) const {
        return after.coins == before.coins && after.gems == before.gems && after.items == before.items;
    }
};

// One flow killed right after each save file it renames into place, then the real game started again
// on what the kill left, and once more: the judge says whether the saves hold what they must.
void KillAtEveryWritePoint(const std::string& flow, const fs::path& dir, const fs::path& base,
                           const std::function<void(const SavedGame& killed, const SavedGame& restarted,
                                                    const std::string& when)>& judge) {
    const fs::path data = dir / "data";
    auto fresh = [&] {
        fs::remove_all(data);
        fs::copy(base, data, fs::copy_options::recursive);
    };
    fresh();
    const FlowRun whole = PlayFlow(flow, data, dir, 0);
    ASSERT_EQ(whole.exitCode, 0) << ReadText(dir / "player-errors.txt");
    ASSERT_FALSE(whole.landed.empty());
    const int points = static_cast<int>(whole.landed.size());
    int exact = 0, late = 0;
    for (int k = 1; k <= points; ++k) {
        fresh();
        const FlowRun run = PlayFlow(flow, data, dir, k);
        const std::string when = flow + " killed after write " + std::to_string(k) + " of " + std::to_string(points) +
                                 " (" + Joined(run.landed) + ")";
        if (!run.killed) {
            ADD_FAILURE() << when << ": the flow wrote fewer files this time";
            continue;
        }
        (run.landedAfterKill == 0 ? exact : late) += 1;
        const SavedGame killed = SavedGame::Of(data);
        ASSERT_TRUE(killed.readable) << when << ": " << killed.error;
        ASSERT_EQ(RunCarrom({"--headless", "--frames", "150", "--data-dir", data.string()}), 0) << when;
        const SavedGame restarted = SavedGame::Of(data);
        ASSERT_TRUE(restarted.readable) << when << ": " << restarted.error;
        EXPECT_TRUE(KeptAside(data).empty()) << when;
        judge(killed, restarted, when);
        // The start after that settles nothing more.
        ASSERT_EQ(RunCarrom({"--headless", "--frames", "150", "--data-dir", data.string()}), 0) << when;
        const SavedGame again = SavedGame::Of(data);
        EXPECT_EQ(again.coins, restarted.coins) << when;
        EXPECT_EQ(again.gems, restarted.gems) << when;
        EXPECT_EQ(again.items, restarted.items) << when;
        EXPECT_EQ(again.chests, restarted.chests) << when;
        EXPECT_EQ(again.owedChests, 0) << when;
    }
    std::cout << "[ write points ] " << flow << ": " << points << " save files renamed into place ("
              << Joined(whole.landed) << "); killed after each: " << exact << " right after it, " << late
              << " a write or more later" << std::endl;
}

// The shop's first chest bought for gems and collected all, killed right after each save file the flow
// renames into place, then the real game started on what the kill left: the price and the chest go
// together, whichever write the kill came after. Paid means given, once (at that next start if the game
// died before its popup gave it); not paid means nothing given.
TEST(WritePointKill, AShopChestIsPaidAndGivenExactlyOnceWhateverWriteTheKillComesAfter) {
    auto dir = TempDir("writepoints-shop");
    const fs::path base = dir / "base";
    ASSERT_EQ(RunCarrom({"--headless", "--frames", "10", "--data-dir", base.string()}), 0);
    const SavedGame start = SavedGame::Of(base);
    ASSERT_TRUE(start.readable) << start.error;
    // The shop's first tile: the first league's first chest in the shipped configuration.
    const auto config = eng::ReadJson(ReadText(BuiltAssets() / "config" / "GlobalConfig.json"));
    const std::string league = config.at("Shop").at("Chests").at(0).get<std::string>();
    eng::JsonDoc chest;
    for (const auto& entry : config.at("ChestsConfig").at("ChestsData"))
        if (entry.at("League").get<std::string>() == league) {
            chest = entry;
            break;
        }
    ASSERT_FALSE(chest.is_null());
    ASSERT_EQ(chest.at("Price").at("type").get<int>(), 1) << "a chest priced in gems";
    const int price = chest.at("Price").at("value").get<int>();
    ASSERT_GE(start.gems, price);
    const ChestGift gift = ChestGift::Of(chest);
    int paidAndGiven = 0, untouched = 0;
    KillAtEveryWritePoint("shop-chest", dir, base, [&](const SavedGame& killed, const SavedGame& restarted,
                                                       const std::string& when) {
        const bool paid = restarted.gems < start.gems;
        if (paid) {
            ++paidAndGiven;
            EXPECT_TRUE(gift.GivenOnce(start, restarted, price))
                << when << ": paid, so given once: " << start.Text() << " -> " << restarted.Text();
        } else {
            ++untouched;
            EXPECT_TRUE(gift.NotGiven(start, restarted)) << when << ": given without its price: " << restarted.Text();
        }
        EXPECT_EQ(restarted.owedChests, 0) << when << ": an owed chest left after the start";
        EXPECT_GE(restarted.missionProgress, killed.missionProgress) << when;
    });
    std::cout << "[ write points ] shop-chest: " << paidAndGiven << " kills left it paid and given, " << untouched
              << " neither" << std::endl;
    fs::remove_all(dir);
}

// A chest ready in the first slot opened with collect all, killed right after each save file the flow
// renames into place, then the real game started on what the kill left: the chest is either still in its
// slot with nothing given, or given once with its slot empty.
TEST(WritePointKill, ASlotChestOpenedWithCollectAllIsGivenExactlyOnceWhateverWriteTheKillComesAfter) {
    auto dir = TempDir("writepoints-slot");
    const fs::path base = dir / "base";
    ASSERT_EQ(RunCarrom({"--headless", "--frames", "10", "--data-dir", base.string()}), 0);
    ASSERT_EQ(carrom::e2e::WaitForCarrom(carrom::e2e::StartProgram(
                  CARROM_ROAD_PLAYER, {"--data-dir", base.string(), "--assets", BuiltAssets().string(),
                                       "--prepare-chest"},
                  dir / "player-errors.txt", dir / "player.txt")),
              0);
    const SavedGame start = SavedGame::Of(base);
    ASSERT_TRUE(start.readable) << start.error;
    ASSERT_EQ(start.chests, 1);
    eng::JsonDoc chest;
    {
        carrom::testing::GameRun run(base);
        auto slots = eng::ReadJson(carrom::FileIOHelper::LoadDecryptedText("ChestsSaveData"));
        chest = slots.at("ChestSaves").at(0).at("ChestData");
    }
    const ChestGift gift = ChestGift::Of(chest);
    int given = 0, inTheSlot = 0;
    KillAtEveryWritePoint("chest-open", dir, base, [&](const SavedGame& killed, const SavedGame& restarted,
                                                       const std::string& when) {
        if (restarted.chests == 0) {
            ++given;
            EXPECT_TRUE(gift.GivenOnce(start, restarted, 0))
                << when << ": the slot is empty, so the chest was given once: " << start.Text() << " -> "
                << restarted.Text();
        } else {
            ++inTheSlot;
            EXPECT_TRUE(gift.NotGiven(start, restarted)) << when << ": given and still in its slot";
        }
        EXPECT_GE(restarted.missionProgress, killed.missionProgress) << when;
    });
    std::cout << "[ write points ] chest-open: " << given << " kills left it given, " << inTheSlot
              << " still in its slot" << std::endl;
    fs::remove_all(dir);
}

}  // namespace
