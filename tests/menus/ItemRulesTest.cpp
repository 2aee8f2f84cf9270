/*
 * Checks the rules for upgrading strikers, unlocking pucks and powers, and adding up match
 * parameters, against a small made-up inventory rather than the shipped one. Each test puts
 * statuses straight into the save's memory, calls the upgrade engine or the item provider, then
 * reads the result from the same save. That works because the fixture hands one shared save and
 * one config to both services. Where persistence matters, a second save object reads the file
 * back, so a change that lives only in memory is not mistaken for a stored one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// The cost fields default to zero, so a power's bonus can be written with three numbers, as in
// P2's force 3, aim 2, time 1.
StrikerParameters Params(int force, int aim, int time, int pieces = 0, int price = 0, int reward = 0) {
    StrikerParameters p;
    p.Force = force;
    p.Aim = aim;
    p.Time = time;
    p.UpgradePieces = pieces;
    p.UpgradePrice = price;
    p.UpgradeReward = reward;
    return p;
}

StrikerInventoryItem Striker(std::string skin, std::vector<StrikerParameters> levels) {
    StrikerInventoryItem item;
    item.Skin = std::move(skin);
    // Copied from the member, because the argument has already been moved from on the line above.
    item.Title = item.Skin;
    item.ParametersByLevel = std::move(levels);
    return item;
}

// A power is a striker item with a single parameter entry, its bonus, and a separate count of
// points that unlocks it.
StrikerInventoryItem Power(std::string skin, int unlockPoints, StrikerParameters bonus = {}) {
    StrikerInventoryItem item = Striker(std::move(skin), {bonus});
    item.UnlockPieces = unlockPoints;
    return item;
}

// A save in a data folder of its own over a small inventory: a four-level striker, a puck unlocked by
// ten pieces and a chain of four powers, five points each.
struct ItemRules : ::testing::Test {
    // Members are built in declaration order, so the folder exists before the engine takes its
    // path and is removed only after the engine is gone.
    TestDataFolder folder;
    eng::Engine engine{MenuScreen::Options(folder.path, eng::Backend::Headless)};
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<UserSaveFile> save = std::make_shared<UserSaveFile>();
    std::shared_ptr<ItemDataProvider> items;
    std::shared_ptr<UpgradeEngine> upgrades;

    ItemRules() {
        GlobalConfig data;
        // Level n plays entry n - 1, while each entry's pieces and price are the cost of reaching
        // it. At level 2 Oak plays force 55, and the next step costs 20 pieces and 250.
        data.Inventory.Strikers = {Striker("Oak", {Params(50, 50, 15, 5, 0, 0), Params(55, 52, 15, 10, 100, 3),
                                                   Params(60, 54, 16, 20, 250, 6), Params(65, 56, 17, 40, 600, 9)})};
        data.Inventory.Powers = {Power("P1", 0), Power("P2", 5, Params(3, 2, 1)), Power("P3", 5), Power("P4", 5)};
        InventoryItem puck;
        puck.Skin = "Ruby";
        puck.UnlockPieces = 10;
        data.Inventory.Pucks = {puck};
        config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
        // Only P1 has a record at the start; Oak and Ruby have none, so tests that need one set it
        // themselves.
        save->Data().powerStatuses = {{"P1", 1, 0}};
        items = std::make_shared<ItemDataProvider>(config, save);
        upgrades = std::make_shared<UpgradeEngine>(save, config, items);
    }

    // Changes memory only; nothing reaches the file until the code under test saves.
    void SetPowers(std::vector<ItemStatus> statuses) { save->Data().powerStatuses = std::move(statuses); }
    // Flattens each record to name:level:pieces, so P2 locked with three points reads P2:0:3 and
    // one comparison covers order, count and contents.
    std::vector<std::string> PowerChain() const {
        std::vector<std::string> chain;
        for (const auto& s : save->Data().powerStatuses)
            chain.push_back(s.Name + ":" + std::to_string(s.Level) + ":" + std::to_string(s.Pieces));
        return chain;
    }
    // Reads through a fresh save object, so the answer comes from the file and not from what the
    // test left in memory.
    ItemStatus Reloaded(const std::string& skin) {
        UserSaveFile again;
        again.Load();
        return again.GetItemStatus(skin);
    }
};

TEST_F(ItemRules, UpgradeStrikerStepsByItsPiecesAndStopsAtTheTop) {
    struct Case {
        int level, pieces;
        bool upgraded;
        int newLevel, newPieces;
    };
    // Locked striker unlocks with entry 0's pieces; owned ones pay the next entry's; the top never moves.
    const Case cases[] = {
        {0, 5, true, 1, 0}, {0, 4, false, 0, 4}, {2, 25, true, 3, 5}, {2, 19, false, 2, 19}, {4, 999, false, 4, 999}};
    for (const Case& c : cases) {
        // Replacing the whole list keeps one case's result from leaking into the next.
        save->Data().itemStatuses = {{"Oak", c.level, c.pieces}};
        EXPECT_EQ(upgrades->UpgradeStriker("Oak"), c.upgraded) << c.level << "/" << c.pieces;
        ItemStatus status = save->GetItemStatus("Oak");
        EXPECT_EQ(status.Level, c.newLevel) << c.level << "/" << c.pieces;
        EXPECT_EQ(status.Pieces, c.newPieces) << c.level << "/" << c.pieces;
    }
    // The refused steps wrote nothing: the file holds the last step made, level 2 to 3.
    EXPECT_EQ(Reloaded("Oak").Level, 3);
    // 25 pieces less the 20 paid. The 19 and 999 that later cases put in memory would show here if
    // a refused step saved.
    EXPECT_EQ(Reloaded("Oak").Pieces, 5);
}

TEST_F(ItemRules, StrikerViewShowsTheNextStepAndBothRecordsAtTheTop) {
    save->Data().itemStatuses = {{"Oak", 2, 12}};
    StrikerViewInfo info = upgrades->GetStrikerData("Oak");
    EXPECT_EQ(info.Level, 2);
    EXPECT_EQ(info.OldPieces, 12);
    EXPECT_FALSE(info.IsTopLevel);
    // The view carries just the two records of this step, not the whole level table.
    EXPECT_TRUE(info.ParametersByLevel.empty());
    EXPECT_EQ(info.OldParams->Force, 55);
    EXPECT_EQ(info.NewParams->Force, 60);
    EXPECT_EQ(info.NewParams->UpgradePieces, 20);
    EXPECT_EQ(info.NewParams->UpgradePrice, 250);

    save->Data().itemStatuses = {{"Oak", 4, 3}};
    info = upgrades->GetStrikerData("Oak");
    EXPECT_TRUE(info.IsTopLevel);
    EXPECT_EQ(info.OldParams, info.NewParams);
    EXPECT_EQ(info.OldParams->Force, 65);

    // With no record at all the striker counts as level 0, and both sides show the first entry,
    // whose pieces unlock it.
    save->Data().itemStatuses.clear();
    info = upgrades->GetStrikerData("Oak");
    EXPECT_EQ(info.Level, 0);
    EXPECT_EQ(info.OldParams->Force, 50);
    EXPECT_EQ(info.NewParams->Force, 50);
}

TEST_F(ItemRules, BoughtStrikerCountsAsOwnedAndCollectsPieces) {
    // The purchase list alone makes the striker level 1; there is no status record until pieces
    // are added.
    save->Data().inventoryPurchases = {"Oak"};
    ItemStatus status = save->GetItemStatus("Oak");
    EXPECT_EQ(status.Level, 1);
    EXPECT_EQ(status.Pieces, 0);
    upgrades->AddStrikerPieces("Oak", 7);
    EXPECT_EQ(Reloaded("Oak").Level, 1);
    EXPECT_EQ(Reloaded("Oak").Pieces, 7);
}

TEST_F(ItemRules, AddPuckPiecesUnlocksAtTheCountAndDropsTheRest) {
    struct Case {
        int level, saved, added, newLevel, newPieces;
    };
    // Ruby needs 10: 3 + 9 unlocks it and loses the extra 2, 3 + 6 stays locked at 9, 3 + 7 meets
    // the count exactly, and an owned puck ignores 50 more.
    const Case cases[] = {{0, 3, 9, 1, 0}, {0, 3, 6, 0, 9}, {0, 3, 7, 1, 0}, {1, 0, 50, 1, 0}};
    for (const Case& c : cases) {
        save->Data().itemStatuses = {{"Ruby", c.level, c.saved}};
        upgrades->AddPuckPieces("Ruby", c.added);
        EXPECT_EQ(save->GetItemStatus("Ruby").Level, c.newLevel) << c.saved << "+" << c.added;
        EXPECT_EQ(save->GetItemStatus("Ruby").Pieces, c.newPieces) << c.saved << "+" << c.added;
    }
    PucksViewInfo puck = upgrades->GetPuckData("Ruby");
    EXPECT_EQ(puck.UnlockPieces, 10);
    EXPECT_EQ(puck.Level, 1);
}

TEST_F(ItemRules, PowerPointsRunDownTheChain) {
    struct Case {
        std::vector<ItemStatus> before;
        int points;
        std::vector<std::string> after;
    };
    // In the first case P2 holds 3 of 5, so 2 of the 9 points finish it, P3 takes 5 and the last 2
    // land on P4.
    const Case cases[] = {
        // Unlocks P2 and P3 and leaves the rest on P4.
        {{{"P1", 1, 0}, {"P2", 0, 3}}, 9, {"P1:1:0", "P2:1:0", "P3:1:0", "P4:0:2"}},
        // Too few: they stay on the collecting power.
        {{{"P1", 1, 0}, {"P2", 0, 3}}, 1, {"P1:1:0", "P2:0:4"}},
        // The last power unlocked opens the next before any point is poured.
        {{{"P1", 1, 0}}, 4, {"P1:1:0", "P2:0:4"}},
        // Everything unlocked: the points are dropped.
        {{{"P1", 1, 0}, {"P2", 1, 0}, {"P3", 1, 0}, {"P4", 0, 4}}, 30, {"P1:1:0", "P2:1:0", "P3:1:0", "P4:1:0"}},
        {{{"P1", 1, 0}, {"P2", 1, 0}, {"P3", 1, 0}, {"P4", 1, 0}}, 30, {"P1:1:0", "P2:1:0", "P3:1:0", "P4:1:0"}},
    };
    for (const Case& c : cases) {
        SetPowers(c.before);
        upgrades->AddPowerPoints(c.points);
        EXPECT_EQ(PowerChain(), c.after) << c.points;
    }
}

TEST_F(ItemRules, PowerBoughtForGemsStaysOwnedWhenTheChainReachesIt) {
    save->Data().inventoryPurchases = {"P3"};
    SetPowers({{"P1", 1, 0}, {"P2", 0, 3}});
    // Two points finish P2. P3 is already bought and takes none, so the other two reach P4.
    upgrades->AddPowerPoints(4);
    // P3 is recorded owned and the left-over points go on to P4.
    EXPECT_EQ(PowerChain(), (std::vector<std::string>{"P1:1:0", "P2:1:0", "P3:1:0", "P4:0:2"}));
    EXPECT_TRUE(save->IsPowerAvailable("P3"));
}

TEST_F(ItemRules, UnlockingPowerAndItsRank) {
    struct Case {
        std::vector<ItemStatus> statuses;
        bool found;
        const char* power;
        int rank, pieces;
        bool hasMore;
    };
    // The expected rank follows the number of power records, not the place in the chain: P2 has
    // rank 2 once recorded, but rank 1 while only P1 is.
    const Case cases[] = {
        {{{"P1", 1, 0}, {"P2", 0, 3}}, true, "P2", 2, 3, true},
        {{{"P1", 1, 0}}, true, "P2", 1, 0, true},
        {{{"P1", 1, 0}, {"P2", 1, 0}, {"P3", 1, 0}, {"P4", 0, 1}}, true, "P4", 4, 1, true},
        {{{"P1", 1, 0}, {"P2", 1, 0}, {"P3", 1, 0}, {"P4", 1, 0}}, false, nullptr, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetPowers(c.statuses);
        const StrikerInventoryItem* power = nullptr;
        // Starting from -1 shows that the call writes zeros even when it finds nothing.
        int rank = -1, pieces = -1;
        EXPECT_EQ(upgrades->GetUnlockingPower(power, rank, pieces), c.found);
        // A string cannot be built from a null pointer, so both sides turn null into an empty name
        // before comparing.
        EXPECT_EQ(power ? power->Skin : std::string(), c.power ? std::string(c.power) : std::string())
            << c.statuses.size();
        EXPECT_EQ(rank, c.rank);
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(upgrades->HasPowersToUpgrade(), c.hasMore);
    }
    SetPowers({{"P1", 1, 0}, {"P2", 0, 3}});
    // For powers this flag is set on P2, which is still collecting, and not on the unlocked P1,
    // unlike strikers, where it marks the last level.
    EXPECT_TRUE(upgrades->GetPowerData("P2").IsTopLevel);
    EXPECT_FALSE(upgrades->GetPowerData("P1").IsTopLevel);
    EXPECT_EQ(upgrades->GetPowerData("P2").OldPieces, 3);
}

TEST_F(ItemRules, StrikerParamsFollowTheSavedLevelPlusThePower) {
    save->Data().itemStatuses = {{"Oak", 3, 0}};
    // Level 3 gives 60, 54, 16 and P2 adds 3, 2, 1.
    StrikerParameters sum = items->GetStrikerParams("Oak", "P2");
    EXPECT_EQ(sum.Force, 63);
    EXPECT_EQ(sum.Aim, 56);
    EXPECT_EQ(sum.Time, 17);
    // Costs are left out of the sum, although Oak's third entry has 20 pieces and a price of 250.
    EXPECT_EQ(sum.UpgradePieces, 0);
    EXPECT_EQ(sum.UpgradePrice, 0);
    // A locked striker plays its first level; an unknown one plays with nothing rather than crashing.
    save->Data().itemStatuses = {{"Oak", 0, 0}};
    EXPECT_EQ(items->GetStrikerParams("Oak").Force, 50);
    EXPECT_EQ(items->GetStrikerParams("Nobody", "Nothing").Force, 0);
    // The current power is looked up by the skin equipped in the profile, so no name is passed.
    save->Profile().powerSkin.SetValue("P2");
    EXPECT_EQ(items->GetCurrentPowerParams().Force, 3);
    EXPECT_EQ(items->GetStriker("Nobody"), nullptr);
}

}  // namespace
}  // namespace carrom::testing
