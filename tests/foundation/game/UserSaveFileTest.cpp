/*
 * Checks how a player's save behaves in memory and on disk: the JSON it writes, the defaults it
 * falls back to, balances with a count-up still pending, batched writes, statistics and the limit
 * on names. The fixture's tests start a GameRun over the fixture's folder, change a UserSaveFile
 * through its methods or directly through Data(), then compare the object, the decrypted
 * "UserData" file read by StoredJson, or both. A second UserSaveFile that calls Load() plays the
 * part of a restart, because the two share the file and not their memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JsonDoc.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/PlayerName.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/storage/LocalStorage.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;

// Reads and decrypts the file anew on each call, so an expectation sees what has been written up
// to that point and not what the save object holds in memory.
eng::JsonDoc StoredJson(const std::string& fileName) {
    return eng::JsonDoc::parse(FileIOHelper::LoadDecryptedText(fileName));
}

// Keeps the order in which items() yields the members, so a comparison with an expected list fails
// for a moved member as well as for a missing or an extra one.
std::vector<std::string> MemberNames(const eng::JsonDoc& object) {
    std::vector<std::string> names;
    for (auto& [name, value] : object.items()) names.push_back(name);
    return names;
}

// The two amounts travel in the GlobalConfig given as the third argument, not in the "{}" text, so
// a test can choose them without writing JSON.
std::shared_ptr<RemoteGlobalConfig> ConfigWithStartBalance(int coins, int gems) {
    GlobalConfig data;
    data.StartBalance = {coins, gems};
    return std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
}

class UserSaveFileTest : public DataFolderTest {};

TEST_F(UserSaveFileTest, AStoredSaveHasTheRecordsMembersInOrderWithReactiveValuesAsObjects) {
    GameRun run(_dir);
    UserSaveFile save;
    PlayerDto friendRecord;
    friendRecord.UserName = "Asha";
    friendRecord.LastAccessedUtc = eng::DateTime::FromCivil(2024, 2, 1);
    save.Data().friends.push_back(friendRecord);
    // The entry is here to be left out: with an empty list, its absence from the file and from the
    // reloaded save would prove nothing.
    save.Data().GoldWeeklyWinnings.push_back({eng::Clock::UtcNow(), 300});
    save.Save();

    eng::JsonDoc json = StoredJson("UserData");
    // The names are the stored format, odd spellings and mixed capitals included: a member renamed
    // in the record, say equipedPurchases, is no longer found under the key that existing files
    // hold.
    EXPECT_EQ(MemberNames(json), (std::vector<std::string>{"profile",
                                                           "firstLaunch",
                                                           "levelCache",
                                                           "xpAmount",
                                                           "coinsAmount",
                                                           "gemsAmount",
                                                           "Stats",
                                                           "inventoryPurchases",
                                                           "equipedPurchases",
                                                           "itemStatuses",
                                                           "powerStatuses",
                                                           "availableAvatars",
                                                           "friends",
                                                           "suggestedFriends",
                                                           "inbox",
                                                           "freeLuckyShotDate",
                                                           "luckyShotsPlayed",
                                                           "premiumShotsAmount",
                                                           "freeCoinsDate",
                                                           "LastOfferShow",
                                                           "completeTutorial",
                                                           "pendingChestLeague",
                                                           "pendingChestMatch",
                                                           "grantedPurchases",
                                                           "openedChests",
                                                           "pendingSeasonPoints",
                                                           "pendingSeasonMatch",
                                                           "settledGrants",
                                                           "pendingMissionMatch",
                                                           "pendingMissionWon",
                                                           "pendingMissionLeague",
                                                           "pendingMissionMode",
                                                           "owedChests",
                                                           "giftsBeingAccepted",
                                                           "owedLoginRewards"}))
        << "the weekly winnings stay in memory";
    EXPECT_EQ(MemberNames(json["profile"]),
              (std::vector<std::string>{"level", "name", "uniqueName", "avatarSkin", "frameSkin", "strikerSkin",
                                        "powerSkin", "puckSkin"}));
    // A reactive member is wrapped in an object with "value", while plain members such as
    // successfulShots below are stored bare. A reader of the file has to know which kind it is
    // looking at.
    EXPECT_EQ(json["profile"]["name"], eng::JsonDoc::parse(R"({"value":"Guest"})"));
    EXPECT_EQ(json["coinsAmount"], eng::JsonDoc::parse(R"({"value":0})"));
    // A date that was never set up stores zero in its three members, whose names begin with an
    // underscore, unlike the "value" of the reactive members.
    EXPECT_EQ(json["freeCoinsDate"], eng::JsonDoc::parse(R"({"_value":0,"_realSaveMark":0,"_realValue":0})"));
    EXPECT_EQ(json["equipedPurchases"],
              eng::JsonDoc::parse(R"(["StrikerDefault","PuckDefaultBlack","PuckDefaultWhite"])"));
    EXPECT_EQ(json["powerStatuses"],
              eng::JsonDoc::parse(
                  R"([{"Name":"PowerDefault","Level":1,"Pieces":0},{"Name":"Power0","Level":0,"Pieces":0}])"));
    EXPECT_EQ(json["availableAvatars"].size(), 7u);
    // A fresh save starts at 50 without a shot taken. The member holds a percentage and not a
    // count, as the folding of 7 hits in 10 shots to 70 further down shows.
    EXPECT_EQ(json["Stats"]["successfulShots"], 50);

    const eng::JsonDoc& stored = json["friends"][0];
    EXPECT_EQ(stored["UserName"], "Asha");
    // The test never sets HasContent, yet the stored friend carries it as true.
    EXPECT_EQ(stored["HasContent"], true);
    for (const char* dateMember : {"LastAccessedUtc", "LastSentGift", "LastRequestedForGift"})
        EXPECT_TRUE(stored.contains(dateMember)) << dateMember << ": the cool-downs outlive a restart";

    // A separate object has nothing but its defaults until Load(), so the friend found in it can
    // only have come from the file.
    UserSaveFile reloaded;
    reloaded.Load();
    // Has to stop the test on failure, because the next expectation indexes the first friend.
    ASSERT_EQ(reloaded.Data().friends.size(), 1u);
    EXPECT_EQ(reloaded.Data().friends[0].LastAccessedUtc, save.Data().friends[0].LastAccessedUtc)
        << "read back as it was stored";
    EXPECT_TRUE(reloaded.Data().GoldWeeklyWinnings.empty());
}

TEST_F(UserSaveFileTest, MembersAFileLacksKeepTheirDefaults) {
    GameRun run(_dir);
    // The three files carry the names under which the save classes load them, and each lacks most
    // members. Loading has to lay the few given values over the defaults instead of clearing the
    // rest.
    FileIOHelper::Save("UserData", std::string_view(R"({"firstLaunch":false,"coinsAmount":{"value":42}})"));
    FileIOHelper::Save("SettingsData", std::string_view(R"({"music":{"value":false}})"));
    FileIOHelper::Save("DailyRewardData", std::string_view(R"({"notificationId":7})"));

    UserSaveFile user;
    SettingsSaveFile settings;
    DailyRewardSaveFile daily;
    user.Load();
    settings.Load();
    daily.Load();
    EXPECT_FALSE(user.Data().firstLaunch);
    EXPECT_EQ(user.Data().coinsAmount.Value(), 42);
    EXPECT_FALSE(user.Data().completeTutorial);
    EXPECT_EQ(user.Data().levelCache, 1);
    // Even a member nested in the profile, which the file leaves out altogether, keeps its
    // default.
    EXPECT_EQ(user.Profile().frameSkin.Value(), "FrameGold");
    EXPECT_FALSE(settings.Music().Value());
    EXPECT_TRUE(settings.Sound().Value());
    EXPECT_TRUE(settings.Data().tapToPlaceStriker.Value());
    EXPECT_EQ(daily.Data().notificationId, 7);
    EXPECT_TRUE(daily.Data().Rewards.empty());
    // With no owedLoginRewards in the file, nothing is owed; a missing list reads as an empty one.
    EXPECT_FALSE(user.OwesLoginRewards());
}

// A login reward is owed and booked in one write, reaches the balance in one more, and an identity
// rewarded once is never owed again, whichever of the two writes a restart finds.
TEST_F(UserSaveFileTest, ALoginRewardIsOwedOncePerIdentityAndCreditedOnce) {
    GameRun run(_dir);
    UserSaveFile save;
    save.Load();
    const CurrencyData reward(CurrencyType::Coins, 500);
    // The result tells whether the reward was newly booked: true for an identity met for the first
    // time, false for one booked before.
    ASSERT_TRUE(save.OweLoginReward("social-asha", reward));
    EXPECT_EQ(save.Balance(CurrencyType::Coins), 0) << "owed, not yet credited";

    // Loads between the two writes and so finds what a restart at that moment would find: the
    // reward owed, the identity booked and the balance still 0.
    UserSaveFile afterTheFirstWrite;
    afterTheFirstWrite.Load();
    EXPECT_TRUE(afterTheFirstWrite.OwesLoginRewards());
    EXPECT_FALSE(afterTheFirstWrite.OweLoginReward("social-asha", reward));

    // Settling returns what it credited and empties the list of owed rewards, which is why the
    // second call below returns nothing and the balance ends at 500, not 1000.
    auto credited = save.SettleLoginRewards();
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0].value, 500);
    EXPECT_TRUE(save.SettleLoginRewards().empty());
    UserSaveFile afterTheSecondWrite;
    afterTheSecondWrite.Load();
    EXPECT_EQ(afterTheSecondWrite.Balance(CurrencyType::Coins), 500);
    EXPECT_FALSE(afterTheSecondWrite.OwesLoginRewards());
    // The identity has to stay booked after its reward is paid. If settling removed it together
    // with the debt, the next login would earn another 500.
    EXPECT_FALSE(afterTheSecondWrite.OweLoginReward("social-asha", reward));
    EXPECT_TRUE(afterTheSecondWrite.OweLoginReward("social-ben", reward)) << "another identity has its own";
}

// A reward counted up on screen: the screen goes back to the old balance at once and climbs later.
TEST_F(UserSaveFileTest, ARevertedChangeShowsTheOldBalanceButEverySaveKeepsTheNewOne) {
    GameRun run(_dir);
    UserSaveFile save;
    save.Data().coinsAmount.SetValue(1000);
    std::vector<int> seen;
    // Subscribing does not report the current value: the 1000 set above is not in the list, so
    // seen holds only what ChangeBalance publishes.
    auto watch = save.Data().coinsAmount.SubscribeToChanges([&](const int& value) { seen.push_back(value); });

    save.ChangeBalance(CurrencyType::Coins, 500, true);
    // The change is applied in full and then taken back on screen, so observers are told 1500
    // first and 1000 second. The difference of 500 becomes the pending balance.
    EXPECT_EQ(seen, (std::vector<int>{1500, 1000}));
    EXPECT_EQ(save.Data().coinsAmount.Value(), 1000);
    EXPECT_EQ(save.PendingBalance(CurrencyType::Coins), 500);
    // The true balance is the shown value plus the pending part, here 1000 + 500. This sum is what
    // each save stores, never the shown value alone.
    EXPECT_EQ(save.Balance(CurrencyType::Coins), 1500);
    EXPECT_EQ(StoredJson("UserData")["coinsAmount"]["value"], 1500);

    // Something else saves before the count-up has run: the reward must not be lost.
    save.Data().Stats.TrackShot(true);
    save.Save();
    EXPECT_EQ(StoredJson("UserData")["coinsAmount"]["value"], 1500);

    // The count-up, and a purchase of 100 in the middle of it.
    for (int shown = 1100; shown <= 1300; shown += 100) save.Data().coinsAmount.SetValue(shown);
    // Each step up is taken out of the pending part: showing 1100, 1200 and 1300 leaves 400, 300
    // and 200 pending, so the sum stays at 1500 throughout.
    EXPECT_EQ(save.PendingBalance(CurrencyType::Coins), 200);
    // A step down is spending and leaves the pending part alone: 1200 shown plus 200 pending gives
    // the 1400 that the save below stores.
    save.Data().coinsAmount.SetValue(save.Data().coinsAmount.Value() - 100);
    save.Save();
    EXPECT_EQ(StoredJson("UserData")["coinsAmount"]["value"], 1400);
    // The climb from 1200 to 1400 uses up the last 200, after which the shown and the true balance
    // agree.
    save.Data().coinsAmount.SetValue(1400);
    EXPECT_EQ(save.PendingBalance(CurrencyType::Coins), 0);
    EXPECT_EQ(save.Balance(CurrencyType::Coins), 1400);

    // A change that is not reverted, while a count-up is still pending, adds to both.
    save.ChangeBalance(CurrencyData(CurrencyType::Gems, -3), true);
    // The reverted -3 left 0 shown and -3 pending. Adding 10 for good raises the shown value to 10
    // without touching the pending part, so the true balance is 10 - 3 = 7.
    save.ChangeBalance(CurrencyType::Gems, 10, false);
    EXPECT_EQ(save.Data().gemsAmount.Value(), 10);
    EXPECT_EQ(save.Balance(CurrencyType::Gems), 7);

    UserSaveFile reloaded;
    reloaded.Load();
    // The pending part is not stored by itself. After a restart the full balance is shown at once
    // and no count-up is left to run.
    EXPECT_EQ(reloaded.Data().coinsAmount.Value(), 1400);
    EXPECT_EQ(reloaded.Data().gemsAmount.Value(), 7);
    EXPECT_EQ(reloaded.PendingBalance(CurrencyType::Gems), 0);
    // A currency type without a property behind it gives a null pointer, so a caller with an
    // unchecked type has to test the result before using it.
    EXPECT_EQ(reloaded.GetCurrencyProperty(static_cast<CurrencyType>(2)), nullptr);
    // The callback refers to the local list seen, so the subscription is ended before that list
    // goes out of scope.
    watch.Dispose();
}

// Inside a batch nothing reaches the file, however often something saves; the last batch to end writes
// everything at once, and a batch in which nothing saved writes nothing.
TEST_F(UserSaveFileTest, ABatchWritesItsChangesInOneSaveWhenItEnds) {
    GameRun run(_dir);
    UserSaveFile save;
    // Puts a file with zeros in place first; the checks made inside the batch need something to
    // read and compare with.
    save.Save();
    {
        // A batch lasts as long as this object: it opens here and ends, with the write, where the
        // enclosing block closes.
        UserSaveFile::SaveBatch outer(save);
        save.Data().xpAmount.SetValue(130);
        // Inside the batch this only notes that a write is wanted. The note is what makes the
        // batch write when it ends.
        save.Save();
        {
            UserSaveFile::SaveBatch inner(save);
            // ChangeBalance saves on its own account. That request has to outlive the inner batch
            // and be carried out by the outer one.
            save.ChangeBalance(CurrencyType::Coins, 200, true);
        }
        EXPECT_EQ(StoredJson("UserData")["xpAmount"]["value"], 0) << "an inner batch's end writes nothing";
        EXPECT_EQ(StoredJson("UserData")["coinsAmount"]["value"], 0);
    }
    EXPECT_EQ(StoredJson("UserData")["xpAmount"]["value"], 130);
    EXPECT_EQ(StoredJson("UserData")["coinsAmount"]["value"], 200) << "the true balance, the count-up still to come";

    // Changes memory without asking for a save, so the batch below has nothing to carry out and
    // the file keeps 130 while the object holds 1.
    save.Data().xpAmount.SetValue(1);
    { UserSaveFile::SaveBatch unused(save); }
    EXPECT_EQ(StoredJson("UserData")["xpAmount"]["value"], 130) << "nothing saved, nothing written";
}

TEST_F(UserSaveFileTest, TheFirstApplicationGrantsTheStartBalanceOnceAndFoldsOldShotRecords) {
    GameRun run(_dir);
    UserSaveFile save;
    // Ten shots in the old form, one flag for each, with the first seven set to true.
    std::vector<bool> shots(10, false);
    for (int i = 0; i < 7; ++i) shots[i] = true;
    save.Data().Stats.shots = shots;

    // The config is a temporary that is released at the end of this statement, so the reference
    // handed over can be relied on during the call only.
    save.SetupConfig(*ConfigWithStartBalance(500, 10));
    EXPECT_EQ(save.Data().coinsAmount.Value(), 500);
    EXPECT_EQ(save.Data().gemsAmount.Value(), 10);
    EXPECT_EQ(save.Data().Stats.totalShots, 10);
    // 7 true flags of 10 give 7 * 100 / 10 = 70 percent, with the 10 kept as the total. The list
    // is emptied afterwards, so the same shots cannot be folded in twice.
    EXPECT_EQ(save.Data().Stats.successfulShots, 70);
    EXPECT_TRUE(save.Data().Stats.shots.empty());
    eng::JsonDoc stored = StoredJson("UserData");
    // The cleared flag reaches the file along with the folded statistics, so a restart does not
    // look like a first launch again.
    EXPECT_EQ(stored["firstLaunch"], false);
    EXPECT_EQ(stored["Stats"]["successfulShots"], 70);

    // Stands for a player who has spent coins. The second config offers other amounts, and neither
    // they nor a top-up to the first ones may change the 120.
    save.Data().coinsAmount.SetValue(120);
    save.SetupConfig(*ConfigWithStartBalance(999, 99));
    EXPECT_EQ(save.Data().coinsAmount.Value(), 120);
    EXPECT_EQ(save.Data().Stats.totalShots, 10);
}

TEST_F(UserSaveFileTest, BoughtLuckyShotsFreeAWaitingShotFirst) {
    // When the free shot is still waiting, the first bought shot ends that wait and the others
    // become premium shots: 3 bought give 2, and 1 bought gives 0. With no wait all 3 are premium.
    // Buying 0 must leave the wait as it is.
    struct Case {
        bool freeShotWaiting;
        int bought;
        int premiumAdded;
        bool freeAvailableAfter;
    } cases[] = {{true, 3, 2, true}, {false, 3, 3, true}, {true, 1, 0, true}, {true, 0, 0, false}};
    for (const Case& c : cases) {
        // Every case has its own run and a new save that is never loaded, so nothing the previous
        // case wrote to the shared folder gets into this one.
        GameRun run(_dir);
        UserSaveFile save;
        if (c.freeShotWaiting) save.Data().freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromHours(5));
        save.AddLuckyShots(c.bought);
        // One millisecond is far too short to end the five hours, so in the waiting cases a date
        // that is over afterwards was brought forward by AddLuckyShots.
        run.clock->Advance(eng::TimeSpan::FromMilliseconds(1));
        EXPECT_EQ(save.Data().premiumShotsAmount, c.premiumAdded) << c.freeShotWaiting << " " << c.bought;
        EXPECT_EQ(save.Data().freeLuckyShotDate.IsOver(), c.freeAvailableAfter) << c.freeShotWaiting << " " << c.bought;
        EXPECT_EQ(StoredJson("UserData")["premiumShotsAmount"], c.premiumAdded);
    }
}

TEST_F(UserSaveFileTest, ItemsThatAreNotListedAreMadeUpFromThePurchasesUntilSaved) {
    GameRun run(_dir);
    UserSaveFile save;
    save.Data().inventoryPurchases.push_back("StrikerGold");
    save.Data().inventoryPurchases.push_back("PowerFire");

    // With no status listed, the level is made up from the purchases: 1 for a bought item, 0 for
    // one that is neither listed nor bought. Powers follow the same rule two lines below.
    EXPECT_EQ(save.GetItemStatus("StrikerGold").Level, 1);
    EXPECT_EQ(save.GetItemStatus("StrikerSilver").Level, 0);
    EXPECT_EQ(save.GetPowerStatus("PowerFire").Level, 1);
    EXPECT_EQ(save.GetPowerStatus("Power0").Level, 0) << "listed at level 0";
    EXPECT_TRUE(save.IsAvailable("PuckDefaultWhite"));
    // Being listed is not enough to be available: Power0 has an entry from the start, but at level
    // 0.
    EXPECT_FALSE(save.IsPowerAvailable("Power0"));
    EXPECT_EQ(save.Data().itemStatuses.size(), 3u) << "a look-up stores nothing";

    // Saving a status for an unlisted item appends it, while a listed one is changed in place.
    // StrikerGold is therefore the fourth entry, after the three default ones, and
    // PuckDefaultWhite adds none.
    save.SaveItemStatus("StrikerGold", 2, 5);
    save.SaveItemStatus("PuckDefaultWhite", 3, 1);
    save.SavePowerStatus("Power0", 1, 0);
    ASSERT_EQ(save.Data().itemStatuses.size(), 4u);
    EXPECT_EQ(save.Data().itemStatuses.back().Name, "StrikerGold");
    EXPECT_EQ(save.GetItemStatus("PuckDefaultWhite").Level, 3);
    EXPECT_TRUE(save.IsPowerAvailable("Power0"));
    EXPECT_EQ(StoredJson("UserData")["itemStatuses"][3],
              eng::JsonDoc::parse(R"({"Name":"StrikerGold","Level":2,"Pieces":5})"));
}

TEST_F(UserSaveFileTest, WinsAndLossesKeepTheStreaksAndAMonthOfWinnings) {
    GameRun run(_dir);
    UserSaveFile save;
    eng::DateTime now = eng::Clock::UtcNow();
    // The two old entries lie on either side of the limit: the one from 31 days ago must survive
    // the clean-up and the one from 40 days ago must not.
    save.Data().GoldWeeklyWinnings = {{now - eng::TimeSpan::FromDays(40), 1}, {now - eng::TimeSpan::FromDays(31), 2}};

    save.TrackLoss();
    save.TrackLoss();
    EXPECT_EQ(save.Data().Stats.currentLooseStreak, 2);
    save.TrackWin(100);
    save.TrackWin(50);
    save.TrackLoss();
    save.TrackWin(25);
    // After losses, two wins, a loss and a win, the win streak has gone 1, 2, 0, 1 and its best is
    // 2. Being a reference, stats also shows the first moves tracked further down.
    const UserStats& stats = save.Data().Stats;
    EXPECT_EQ(stats.currentLooseStreak, 0);
    EXPECT_EQ(stats.currentWinStreak, 1);
    EXPECT_EQ(stats.bestWinStreak, 2);
    EXPECT_EQ(stats.gameWon, 3);
    // 100 + 50 + 25; a loss takes nothing off the total.
    EXPECT_EQ(stats.totalWinningsInCoins, 175);
    std::vector<int> amounts;
    for (const auto& winning : save.Data().GoldWeeklyWinnings) amounts.push_back(winning.Amount);
    EXPECT_EQ(amounts, (std::vector<int>{2, 100, 50, 25})) << "only the one from 40 days ago is dropped";

    save.TrackFirstMove(true);
    save.TrackFirstMove(false);
    save.TrackFirstMove(false);
    // One first move adds 1 and each of the other two takes 1 off: 1 - 2 = -1, so the difference
    // may be negative.
    EXPECT_EQ(stats.firstMoveDiff, -1);
    EXPECT_FALSE(LocalStorage::Current()->Exists("UserData")) << "bookkeeping writes nothing by itself";
}

// Counters and balances at the top of their range stay there (they once overflowed, which is undefined
// behaviour); at the bottom the same.
TEST_F(UserSaveFileTest, CountersAndBalancesStopAtTheEndsOfTheirRange) {
    constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    GameRun run(_dir);
    UserSaveFile save;
    UserStats& stats = save.Data().Stats;
    struct Case {
        const char* what;
        // Points straight into the save's own data, so the save has to outlive the table and the
        // counter is set and read without any method in between.
        int* counter;
        int start;
        std::function<void()> step;
        int expected;
    } cases[] = {
        {"win streak", &stats.currentWinStreak, top, [&] { save.TrackWin(1); }, top},
        {"games won", &stats.gameWon, top, [&] { save.TrackWin(1); }, top},
        {"winnings", &stats.totalWinningsInCoins, top - 5, [&] { save.TrackWin(100); }, top},
        {"loss streak", &stats.currentLooseStreak, top, [&] { save.TrackLoss(); }, top},
        {"first moves ahead", &stats.firstMoveDiff, top, [&] { save.TrackFirstMove(true); }, top},
        {"first moves behind", &stats.firstMoveDiff, bottom, [&] { save.TrackFirstMove(false); }, bottom},
        {"shots", &stats.totalShots, top, [&] { stats.TrackShot(true); }, top},
        {"premium shots", &save.Data().premiumShotsAmount, top - 1,
         [&] {
             // Makes the free shot available before each step, so none of the 3 bought shots is
             // used to end a wait and all of them go to the premium count.
             save.Data().freeLuckyShotDate.SetupFromNow(eng::TimeSpan::Zero());
             save.AddLuckyShots(3);
         },
         top},
    };
    for (auto& c : cases) {
        *c.counter = c.start;
        // Two steps, because the first may only reach the limit: top - 5 winnings plus 100 stop at
        // the top, and the second step shows that a counter already there stays.
        c.step();
        c.step();
        EXPECT_EQ(*c.counter, c.expected) << c.what;
    }

    save.Data().coinsAmount.SetValue(top - 10);
    save.ChangeBalance(CurrencyType::Coins, 1000, false);
    EXPECT_EQ(save.Balance(CurrencyType::Coins), top);
    // The shown value is already at the top, so no part of the 1000 may stay pending; shown plus
    // pending would otherwise go past the range of an int.
    save.ChangeBalance(CurrencyType::Coins, 1000, true);
    EXPECT_EQ(save.Balance(CurrencyType::Coins), top) << "a reverted change that saturates";
    // One above the bottom, so taking off 5 would pass it by 4 and has to stop at the bottom.
    save.Data().gemsAmount.SetValue(bottom + 1);
    save.ChangeBalance(CurrencyType::Gems, -5, false);
    EXPECT_EQ(save.Balance(CurrencyType::Gems), bottom);
    EXPECT_EQ(StoredJson("UserData")["coinsAmount"]["value"], top);
}

// Names are cut to what a name can be, at a character boundary, never inside one.
TEST(PlayerName, NamesAreCutAtTheirLengthLimitOnACharacterBoundary) {
    // These take two and four bytes in UTF-8. The limit counts whole characters, not bytes: 32 of
    // the first are 64 bytes and all stay, and 31 letters leave room for one emoji, 35 bytes in
    // all.
    std::string e = "\xC3\xA9", grin = "\xF0\x9F\x98\x80";  // é and an emoji
    // Repeats a whole string, which the std::string constructor for repeated characters cannot do
    // with a character of several bytes.
    auto times = [](const std::string& part, size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += part;
        return text;
    };
    struct Case {
        std::string name, capped;
    } cases[] = {
        {"Meera", "Meera"},
        {"", ""},
        {times("a", 32), times("a", 32)},
        {times("a", 33), times("a", 32)},
        {times(e, 40), times(e, 32)},
        {times("a", 31) + grin + grin, times("a", 31) + grin},
        {std::string(10'000'000, 'x'), std::string(32, 'x')},
    };
    // The failure text shows only the start of the name, since one case is ten million characters
    // long.
    for (auto& c : cases) EXPECT_EQ(PlayerName::Cap(c.name), c.capped) << c.name.substr(0, 40);
}

// A save holding huge names (10 MB once cost 1.8 GB and 0.65 s a frame on screen) loads them capped,
// the player's own and those of the players it lists; the names here are as huge as a save within its
// size limit can hold four of.
TEST_F(UserSaveFileTest, HugeNamesInASaveAreCappedAsTheyLoad) {
    GameRun run(_dir);
    std::string huge(2'000'000, 'x');
    // The profile's names are reactive and sit inside "value", whereas those of a listed player
    // are plain strings, so the cap has to work on both forms.
    eng::JsonDoc stored = {{"profile", {{"name", {{"value", huge}}}, {"uniqueName", {{"value", huge}}}}},
                           {"friends", {{{"UserName", huge}, {"UniqueName", huge}}}},
                           {"inbox", {{{"UserName", "Asha"}}}}};
    FileIOHelper::Save("UserData", std::string_view(stored.dump()));
    UserSaveFile save;
    save.Load();
    EXPECT_EQ(save.Profile().name.Value(), std::string(PlayerName::MaxLength, 'x'));
    EXPECT_EQ(save.Profile().uniqueName.Value().size(), PlayerName::MaxLength);
    ASSERT_EQ(save.Data().friends.size(), 1u);
    EXPECT_EQ(save.Data().friends[0].UserName.size(), PlayerName::MaxLength);
    EXPECT_EQ(save.Data().friends[0].UniqueName.size(), PlayerName::MaxLength);
    // The inbox entry has a short name and no other member: it must load unchanged, with the cap
    // leaving it alone.
    ASSERT_EQ(save.Data().inbox.size(), 1u);
    EXPECT_EQ(save.Data().inbox[0].UserName, "Asha");
}

TEST_F(UserSaveFileTest, AvatarsAndLevelCache) {
    GameRun run(_dir);
    UserSaveFile save;
    save.AddAvatar("MaleAvatar 1");
    save.AddAvatar("PirateAvatar");
    // Seven avatars are there from the start and "MaleAvatar 1" is one of them, so adding it again
    // changes nothing and only the second call makes a new entry.
    EXPECT_EQ(save.Data().availableAvatars.size(), 8u);
    save.Profile().avatarSkin.SetValue("PirateAvatar");
    EXPECT_TRUE(save.GetAvatarData("PirateAvatar").IsSelected);
    EXPECT_TRUE(save.GetAvatarData("PirateAvatar").IsAvailable);
    EXPECT_FALSE(save.GetAvatarData("AvatarDefault").IsSelected);
    // An unknown name still gives a result, marked as not available, instead of failing.
    EXPECT_FALSE(save.GetAvatarData("Ghost").IsAvailable);

    // The level is now 3 while levelCache still has its default of 1, and that difference is what
    // counts as a level-up. UpdateLevelCache brings the cache up to the level and saves it.
    save.Profile().level.SetValue(3);
    EXPECT_TRUE(save.IsLevelUp());
    save.UpdateLevelCache();
    EXPECT_FALSE(save.IsLevelUp());
    EXPECT_EQ(StoredJson("UserData")["levelCache"], 3);
}

}  // namespace
}  // namespace carrom
