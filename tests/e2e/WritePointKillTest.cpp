#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "tests/e2e/CarromProcess.h"
#include "tests/e2e/FlowKill.h"
#include "tests/e2e/SavedGame.h"

namespace {

namespace fs = std::filesystem;
using carrom::e2e::FlowRun;
using carrom::e2e::Joined;
using carrom::e2e::KeptAside;
using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::SavedGame;
using carrom::e2e::TempDir;

// The built assets of the game, as the player reads them.
fs::path BuiltAssets() {
    return fs::path(CARROM_EXE).parent_path() / "assets";
}

// Plays `flow` of the main menu over `data` with the road player as a child process, counting the saves
// from the flow's start to the player's exit, and SIGKILLs the player right after the `killAfter`-th save
// file is renamed into place (0: never).
FlowRun PlayFlow(const std::string& flow, const fs::path& data, const fs::path& dir, int killAfter) {
    return carrom::e2e::PlayWatched(
        {.data = data, .assets = BuiltAssets(), .dir = dir, .flow = flow, .killAfter = killAfter, .throughExit = true});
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
void KillAtEveryWritePoint(
    const std::string& flow, const fs::path& dir, const fs::path& base,
    const std::function<void(const SavedGame& killed, const SavedGame& restarted, const std::string& when)>& judge) {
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
    KillAtEveryWritePoint(
        "shop-chest", dir, base, [&](const SavedGame& killed, const SavedGame& restarted, const std::string& when) {
            const bool paid = restarted.gems < start.gems;
            if (paid) {
                ++paidAndGiven;
                EXPECT_TRUE(gift.GivenOnce(start, restarted, price))
                    << when << ": paid, so given once: " << start.Text() << " -> " << restarted.Text();
            } else {
                ++untouched;
                EXPECT_TRUE(gift.NotGiven(start, restarted))
                    << when << ": given without its price: " << restarted.Text();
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
    ASSERT_EQ(
        carrom::e2e::WaitForCarrom(carrom::e2e::StartProgram(
            CARROM_ROAD_PLAYER, {"--data-dir", base.string(), "--assets", BuiltAssets().string(), "--prepare-chest"},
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
    KillAtEveryWritePoint(
        "chest-open", dir, base, [&](const SavedGame& killed, const SavedGame& restarted, const std::string& when) {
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
