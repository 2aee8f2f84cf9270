/*
 * Checks the chest engine's slot states, timers, video skips, match chests and file repair. Tests
 * fill slots through AddChest, act mostly by posting bus messages, then read the slots back at
 * once, so the engine has to handle a message before Post returns. Time moves only when a test
 * moves the clock, and the fake ads decide whether a video can be offered. Tests edit the
 * configuration in place and call Restart to bring the engine up again over the same saved file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chests/ChestEngine.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/PlainJson.h"
#include "engine/log/LogCapture.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/storage/LocalStorage.h"
#include "foundation/security/StringEncryptor.h"
#include "tests/chests/ChestsTestKit.h"

namespace carrom {
namespace {

using eng::TimeSpan;
using S = ChestState;
using testing::Chest;
using testing::ChestsTest;

class ChestEngineTest : public ChestsTest {
protected:
    // Puts a chest into each listed slot as it would arrive from a win.
    void Fill(std::initializer_list<const char*> types) {
        // A failed assertion here returns from Fill only; the test goes on, and its later slot
        // checks will fail as well.
        for (const char* type : types) ASSERT_TRUE(engine->AddChest(type, "Rookie"));
    }
    void Start(int index) { bus->Post(StartChestUnlockMessage(index)); }
    TimeSpan Remains(int index) { return Slot(index).DateTimeSave.TimeRemainsFromNow(); }
};

// Pins the saved layout: the exact text fixes the field names, their order and 7 as the stored
// number of the Empty state. Renaming a field or renumbering the states would make existing files
// read differently.
TEST_F(ChestEngineTest, ANewSaveHasFourEmptySlotsAndItsFileNamesTheSlotFields) {
    EXPECT_EQ(States(), (std::vector<S>{S::Empty, S::Empty, S::Empty, S::Empty}));
    EXPECT_TRUE(engine->HasEmptySlot());
    engine->RefreshData();
    auto json = eng::JsonDoc::parse(FileIOHelper::LoadDecryptedText("ChestsSaveData"));
    ASSERT_EQ(json["ChestSaves"].size(), 4u);
    EXPECT_EQ(
        json["ChestSaves"][0].dump(),
        R"({"ChestState":7,"AdsLeft":0,"DateTimeSave":{"_value":0,"_realSaveMark":0,"_realValue":0},"ChestData":null,"Number":0})");
}

// Bronze takes 60 minutes in this configuration. Starting it changes the neighbour too: the locked
// Silver chest goes from StartUnlock to Blocked in the same message, and one refresh covers both
// changes.
TEST_F(ChestEngineTest, WithoutVideosOnlyOneTimerRunsAndTheOthersWaitBlocked) {
    Fill({"Bronze", "Silver"});
    EXPECT_EQ(States(), (std::vector<S>{S::StartUnlock, S::StartUnlock, S::Empty, S::Empty}));
    EXPECT_EQ(refreshes, 0) << "a won chest is drawn when the menu next reads the slots";
    EXPECT_EQ(Slot(0).AdsLeft, 3);

    Start(0);
    EXPECT_EQ(States(), (std::vector<S>{S::Unlocking, S::Blocked, S::Empty, S::Empty}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Remains(0), TimeSpan::FromMinutes(60));
    EXPECT_EQ(engine->UnblockingChests(), 1);

    Start(1);  // blocked: nothing happens and nothing is announced
    EXPECT_EQ(Slot(1).ChestState, S::Blocked);
    EXPECT_EQ(refreshes, 1);
}

// Slot 0 starts while no video is available and so stays in Unlocking; slot 1 starts with one
// available and goes straight to SkipHours. Both count as running timers, which is why the third
// chest becomes Blocked.
TEST_F(ChestEngineTest, AVideoLetsASecondTimerRunAndBlocksTheRest) {
    Fill({"Bronze"});
    Start(0);
    ads->available = true;
    Fill({"Silver", "Gold"});
    EXPECT_EQ(States(), (std::vector<S>{S::Unlocking, S::UnlockParallel, S::UnlockParallel, S::Empty}));
    Start(1);
    EXPECT_EQ(States(), (std::vector<S>{S::Unlocking, S::SkipHours, S::Blocked, S::Empty}));
    EXPECT_EQ(engine->UnblockingChests(), 2);
    Start(2);
    EXPECT_EQ(Slot(2).ChestState, S::Blocked) << "two timers at most";
}

TEST_F(ChestEngineTest, ATimerThatEndsFreesTheBlockedChestsInTheSamePass) {
    Fill({"Bronze", "Silver", "Gold"});
    Start(0);
    ASSERT_EQ(States(), (std::vector<S>{S::Unlocking, S::Blocked, S::Blocked, S::Empty}));
    // One minute past Bronze's 60, so the single GetChestData call below has to open slot 0 and
    // also release slots 1 and 2; no second pass is made.
    run->clock->Advance(TimeSpan::FromMinutes(61));
    engine->GetChestData(true);
    EXPECT_EQ(States(), (std::vector<S>{S::Open, S::StartUnlock, S::StartUnlock, S::Empty}));
}

// Each case starts from SkipHours with 20 of 60 minutes left. One skip left and a video give
// OpenWithAd; no skip left stays in SkipHours; no video falls back to Unlocking.
TEST_F(ChestEngineTest, TheSkipStateTurnsToOpenWithAVideoOnlyWhileASkipIsLeftAndAVideoIsThere) {
    struct Case {
        int adsLeft;
        bool available;
        S expected;
    } cases[] = {{1, true, S::OpenWithAd}, {0, true, S::SkipHours}, {1, false, S::Unlocking}};
    for (auto [adsLeft, available, expected] : cases) {
        // Empties the row so that each case's Bronze lands in slot 0 again with a fresh timer,
        // whatever the clock has gathered from earlier cases.
        engine->ClearAllChests();
        // Has to be set before Start, since a chest started without a video would be in Unlocking
        // and not in SkipHours.
        ads->available = true;
        Fill({"Bronze"});
        Start(0);
        ASSERT_EQ(Slot(0).ChestState, S::SkipHours);
        run->clock->Advance(TimeSpan::FromMinutes(40));  // 20 minutes left, under one 30-minute skip
        // Slot gives access to the live save data, so this write is what the refresh below
        // evaluates.
        Slot(0).AdsLeft = adsLeft;
        ads->available = available;
        engine->RefreshData();
        EXPECT_EQ(Slot(0).ChestState, expected) << "ads left " << adsLeft << ", video " << available;
    }
}

TEST_F(ChestEngineTest, EachVideoSkipTakesHalfAnHourOffUntilTheSkipsRunOut) {
    ads->available = true;
    // Index 2 is the Gold chest. Its 480 minutes leave room for three skips of 30 without reaching
    // the end: 480 - 90 = 390 minutes remain. Restart makes the engine take the new length before
    // the chest is added.
    config->Data().ChestsConfig.ChestsData[2].MinutesToUnlock = 480;
    Restart();
    Fill({"Gold"});
    Start(0);
    for (int skip = 1; skip <= 3; ++skip) {
        bus->Post(SkipHoursMessage(0));
        EXPECT_EQ(Remains(0), TimeSpan::FromMinutes(480 - 30 * skip)) << "skip " << skip;
        EXPECT_EQ(Slot(0).AdsLeft, 3 - skip);
    }
    EXPECT_EQ(Slot(0).ChestState, S::Unlocking) << "no skip left";
    // The fourth skip must leave both the deadline and the refresh count as they were; a dropped
    // message is not announced.
    int before = refreshes;
    bus->Post(SkipHoursMessage(0));
    EXPECT_EQ(Remains(0), TimeSpan::FromMinutes(390)) << "a skip reward for a slot without skips is dropped";
    EXPECT_EQ(refreshes, before);
}

// After every video the next one loads for a while (as the shipped ad settings have it): the skips and
// the offer of a video for a parallel timer are still offered meanwhile, so each of a chest's three skips
// can be watched, one after another.
TEST_F(ChestEngineTest, EveryVideoSkipWorksWhileTheNextVideoLoads) {
    ads->available = true;
    config->Data().ChestsConfig.ChestsData[2].MinutesToUnlock = 480;
    Restart();
    Fill({"Bronze", "Gold"});
    Start(0);
    ASSERT_EQ(Slot(1).ChestState, S::UnlockParallel);
    // The fake runs the reward callback inside ShowRewarded and is reloading once it returns, so
    // slot 1 is started by the reward and then examined during the reload.
    ads->ShowRewarded([this] { Start(1); }, nullptr);  // the video that starts the second timer
    ASSERT_TRUE(ads->Reloading());
    EXPECT_EQ(Slot(1).ChestState, S::SkipHours) << "started with its skips while the next video loads";
    for (int skip = 1; skip <= 3; ++skip) {
        // Without this the next video would not be available and ShowRewarded could not pay the
        // following skip.
        ads->FinishReload();  // the player waits for the next video
        ASSERT_TRUE(ads->IsRewardedAvailable());
        ads->ShowRewarded([this] { bus->Post(SkipHoursMessage(1)); }, nullptr);
        EXPECT_EQ(Remains(1), TimeSpan::FromMinutes(480 - 30 * skip)) << "skip " << skip;
        EXPECT_EQ(Slot(1).AdsLeft, 3 - skip);
        engine->RefreshData();  // the slots are drawn again while the next video loads
        EXPECT_EQ(Slot(1).ChestState, skip < 3 ? S::SkipHours : S::Unlocking) << "skip " << skip;
    }
    // Slot 0 has used none of its skips, so only the missing video can take it out of SkipHours
    // below. This separates a video that is still loading, which keeps the offer, from one that is
    // unavailable, which withdraws it.
    ASSERT_EQ(Slot(0).ChestState, S::SkipHours);
    ads->available = false;  // no video will come: the skips go
    engine->RefreshData();
    EXPECT_EQ(Slot(0).ChestState, S::Unlocking);
}

TEST_F(ChestEngineTest, ASkipPastTheDeadlineOpensTheChestAtOnce) {
    ads->available = true;
    Fill({"Bronze"});
    Start(0);
    run->clock->Advance(TimeSpan::FromMinutes(45));
    // With a skip left, the refresh would turn the slot to OpenWithAd, as 15 minutes is less than
    // one skip of 30. The skip message then passes the deadline by 15 minutes and must give Open,
    // not a negative remainder.
    Slot(0).AdsLeft = 0;  // keeps it in the skip state with 15 minutes left
    engine->RefreshData();
    ASSERT_EQ(Slot(0).ChestState, S::SkipHours);
    bus->Post(SkipHoursMessage(0));
    EXPECT_EQ(Slot(0).ChestState, S::Open);
}

TEST_F(ChestEngineTest, MessagesForSlotsInTheWrongStateOrOutsideTheFourChangeNothing) {
    Fill({"Bronze"});
    ads->available = true;
    // Taken as text so that the comparison below covers every saved field, not only the states.
    // The indexes -1 and 4 lie just outside the valid range 0 to 3, and 1000 lies far outside it.
    auto saved = eng::PlainJson::ToJson(saveFile->Data());
    for (int index : {-1, 4, 1000}) {
        bus->Post(StartChestUnlockMessage(index));
        bus->Post(SkipHoursMessage(index));
        bus->Post(SetChestOpenMessage(index));
        bus->Post(SetChestOpenNowMessage(index));
        bus->Post(ClearChestMessage(index));
    }
    bus->Post(SkipHoursMessage(0));  // locked, not started: a skip has nothing to shorten
    EXPECT_EQ(eng::PlainJson::ToJson(saveFile->Data()), saved);
    EXPECT_EQ(refreshes, 0);
}

// A season or missions chest opens from no slot: its charge is kept for the popup, no slot is marked
// opened, and nothing is reported missing; a slot outside the four is.
TEST_F(ChestEngineTest, AnOpeningFromNoSlotKeepsItsChargeAndReportsNoMissingSlot) {
    Fill({"Bronze"});
    // Has to exist before the openings begin, because both log checks below rely on what it has
    // captured.
    eng::LogCapture log;
    int charged = 0;
    // BeginOpening only stores the charge and TakeOpening hands it over; the caller runs it, and
    // the count of 1 shows that the engine has not run it as well.
    engine->BeginOpening(ChestEngine::NoSlot, [&] { ++charged; });
    ChestEngine::Opening opening = engine->TakeOpening();
    EXPECT_EQ(opening.Number, 0);
    ASSERT_TRUE(opening.Charge);
    opening.Charge();
    EXPECT_EQ(charged, 1);
    EXPECT_FALSE(log.Contains("No slot")) << "a chest from outside the slots is no fault";
    // 4 is the first index past the last slot. Unlike NoSlot it is a mistake, so it is logged,
    // though the opening still comes back with Number 0.
    engine->BeginOpening(4);
    EXPECT_EQ(engine->TakeOpening().Number, 0);
    EXPECT_TRUE(log.Contains("No slot 4"));
}

TEST_F(ChestEngineTest, AnOpenedSlotDoesNotComeBackFromALateCountdownEnd) {
    Fill({"Bronze"});
    Start(0);
    // Clearing sets the state to Empty but leaves the chest data in place, so a late
    // SetChestOpenMessage must be judged by the state and not by whether data is present.
    bus->Post(ClearChestMessage(0));
    bus->Post(SetChestOpenMessage(0));
    EXPECT_EQ(Slot(0).ChestState, S::Empty) << "the opened chest's data is still in the slot and must not reopen";
    // The emptied slot 0 is the first free one, so Silver lands there and the same late message
    // now meets a locked chest.
    Fill({"Silver"});
    bus->Post(SetChestOpenMessage(0));
    EXPECT_EQ(Slot(0).ChestState, S::StartUnlock) << "a locked chest opens only by its own timer";
}

// MoveWallClock changes only the displayed time, while Advance lets time really pass. Five hours
// of wall clock leave the 180-minute timer running; 100 minutes of real time leave 80, also after
// a restart.
TEST_F(ChestEngineTest, TheTimerRunsOnTheClockSafeDeadlineAndSurvivesARestart) {
    Fill({"Silver"});  // 180 minutes
    Start(0);
    run->clock->MoveWallClock(TimeSpan::FromHours(5));
    engine->RefreshData();
    EXPECT_EQ(Slot(0).ChestState, S::Unlocking) << "turning the clock forward does not open the chest";
    run->clock->MoveWallClock(TimeSpan::FromHours(-5));

    run->clock->Advance(TimeSpan::FromMinutes(100));
    Restart();
    EXPECT_EQ(engine->GetChestData(true).ChestSaves[0].ChestState, S::Unlocking);
    EXPECT_EQ(Remains(0), TimeSpan::FromMinutes(80));
    // The extra second puts the clock past the deadline, so the check does not depend on how an
    // exact tie is treated.
    run->clock->Advance(TimeSpan::FromMinutes(80) + TimeSpan::FromSeconds(1));
    Restart();
    EXPECT_EQ(engine->GetChestData(true).ChestSaves[0].ChestState, S::Open);
}

// The odds add up to inclusive upper bounds: 50 for Bronze, 50 + 30 = 80 for Silver and 100 for
// Gold. The cases test both sides of each bound, so 50 is still Bronze and 51 is the first Silver.
TEST_F(ChestEngineTest, TheRollFollowsTheLeagueOdds) {
    League league = testing::LeagueTitled("Rookie", 50, 30, 20);
    struct Case {
        int roll;
        const char* type;
    } cases[] = {{0, "Bronze"}, {50, "Bronze"}, {51, "Silver"}, {80, "Silver"}, {81, "Gold"}, {100, "Gold"}};
    for (auto [roll, type] : cases) EXPECT_EQ(ChestEngine::ChestTypeByRoll(league, roll), type) << "roll " << roll;
}

// Odds of 100, 0, 0 make the roll certain to be Bronze. GetChest returns the rolled type even when
// nothing is placed, so its result alone does not tell whether a slot was filled.
TEST_F(ChestEngineTest, AWinPlacesItsChestOnlyWhenASlotAndAMatchingChestExist) {
    LeagueInfo rookie(testing::LeagueTitled("Rookie", 100, 0, 0));
    EXPECT_EQ(engine->GetChest(rookie), "Bronze");
    EXPECT_EQ(Slot(0).ChestData->Type, "Bronze");
    EXPECT_EQ(Slot(0).ChestState, S::StartUnlock);

    LeagueInfo unknown(testing::LeagueTitled("Unknown", 100, 0, 0));
    EXPECT_EQ(engine->GetChest(unknown), "Bronze");
    EXPECT_EQ(Slot(1).ChestState, S::Empty) << "no chest configured for that league";

    // With the Rookie chest already in slot 0 these three fill the row, and AddChest must then
    // refuse.
    Fill({"Bronze", "Bronze", "Bronze"});
    EXPECT_FALSE(engine->HasEmptySlot());
    EXPECT_FALSE(engine->AddChest("Bronze", "Rookie"));
}

// A won match's chest is offered to the slots once: again for the same match (a restart settling what
// the win scene already placed) nothing more is placed, also after a restart; a full row marks the
// match served all the same.
TEST_F(ChestEngineTest, AMatchChestIsOfferedOnceAcrossRestarts) {
    LeagueInfo rookie(testing::LeagueTitled("Rookie", 100, 0, 0));
    EXPECT_EQ(engine->GetMatchChest(rookie, 1), "Bronze");
    EXPECT_EQ(engine->GetMatchChest(rookie, 1), "");
    Restart();
    EXPECT_EQ(engine->GetMatchChest(rookie, 1), "") << "the served match is in the file";
    EXPECT_EQ(engine->GetMatchChest(rookie, 0), "") << "an older match";
    // Match 2 was never offered; a match only needs a higher number than the last one served, not
    // the next one.
    EXPECT_EQ(engine->GetMatchChest(rookie, 3), "Bronze");
    EXPECT_EQ(Slot(1).ChestData->Type, "Bronze");
    EXPECT_EQ(Slot(2).ChestState, S::Empty);

    // Slots 0 and 1 hold the chests of matches 1 and 3, so two more fill the row before match 4 is
    // offered.
    Fill({"Bronze", "Bronze"});
    EXPECT_EQ(engine->GetMatchChest(rookie, 4), "") << "the slots are full";
    // Frees a slot, so that the second empty answer for match 4 can only come from the saved match
    // number and not from a full row.
    engine->ClearChest(ClearChestMessage(0));
    Restart();
    EXPECT_EQ(engine->GetMatchChest(rookie, 4), "") << "a full row served that match";
}

// The store as it forwards every write: what the chests file held after each one, each a moment the
// game could stop at.
class ChestWrites final : public IStorage {
public:
    explicit ChestWrites(std::shared_ptr<IStorage> inner) : _inner(std::move(inner)) {}
    struct Held {
        // One write's state: the last match marked as served, and the number of slots that hold
        // chest data.
        int lastMatch = 0, chests = 0;
    };
    std::vector<Held> held;

    bool Exists(std::string_view file) override { return _inner->Exists(file); }
    void Delete(std::string_view file) override { _inner->Delete(file); }
    std::string Read(std::string_view file) override { return _inner->Read(file); }
    void Write(std::string_view file, std::string_view value) override {
        // Forwarded first and for every file, so the game behaves as with its own store; only the
        // chests file is then examined.
        _inner->Write(file, value);
        if (file != "ChestsSaveData") return;
        auto json = eng::JsonDoc::parse(StringEncryptor::Decrypt(value));
        // A file without the field counts as no match served. Chests are counted by their data and
        // not by state, so a cleared slot that still holds its data would be counted too.
        Held now{json.value("LastMatchChest", 0), 0};
        for (const auto& slot : json["ChestSaves"])
            if (!slot["ChestData"].is_null()) ++now.chests;
        held.push_back(now);
    }

private:
    std::shared_ptr<IStorage> _inner;
};

// Whatever write the game stops after, a match counts as served only with its chest in the slots; a
// match whose rolled chest is not configured stays owed and is placed once the chest is there.
TEST_F(ChestEngineTest, AMatchIsServedOnlyInTheWriteThatPlacesItsChest) {
    auto writes = std::make_shared<ChestWrites>(LocalStorage::Current());
    // Hands out the same recorder at every Create, so that writes made through the storage all end
    // up in the list the test reads.
    struct Handing final : IStorageFactory {
        std::shared_ptr<IStorage> store;
        std::shared_ptr<IStorage> Create() const override { return store; }
    };
    Handing handing;
    handing.store = writes;
    // Must come before the match is offered, or the write that places its chest would go
    // unrecorded.
    LocalStorage::OverrideStorage(handing);
    LeagueInfo rookie(testing::LeagueTitled("Rookie", 100, 0, 0));
    ASSERT_EQ(engine->GetMatchChest(rookie, 1), "Bronze");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(writes->held.empty());
    // The comparison works both ways: match 0 with no chest and match 1 with one chest pass, while
    // a match served without its chest, or a chest without its match, fails.
    for (const auto& held : writes->held)
        EXPECT_EQ(held.lastMatch == 1, held.chests == 1) << "served " << held.lastMatch << ", chests " << held.chests;

    // Kept as a copy, because the list is cleared next and put back later to show that the owed
    // match 2 is then placed.
    auto chests = config->Data().ChestsConfig.ChestsData;
    config->Data().ChestsConfig.ChestsData.clear();
    Restart();
    EXPECT_EQ(engine->GetMatchChest(rookie, 2), "") << "no Bronze chest configured";
    Restart();
    // Still 1 although match 2 was offered. A missing chest configuration leaves the match open,
    // whereas a full row closes it.
    EXPECT_EQ(saveFile->Data().LastMatchChest, 1) << "the match stays owed";
    config->Data().ChestsConfig.ChestsData = chests;
    Restart();
    EXPECT_EQ(engine->GetMatchChest(rookie, 2), "Bronze");
    ASSERT_TRUE(Slot(1).ChestData);
    EXPECT_EQ(Slot(1).ChestData->Type, "Bronze");
    EXPECT_EQ(engine->GetMatchChest(rookie, 2), "");
}

TEST_F(ChestEngineTest, TheRandomChestComesFromConfiguredLeaguesAndIsNoneWithoutThem) {
    // The league Retired has a chest but is not among the configured leagues, so this chest must
    // never be drawn.
    config->Data().ChestsConfig.ChestsData.push_back(Chest("Retired", "Bronze", 1));
    Restart();
    auto before = eng::PlainJson::ToJson(engine->Config());
    // A single draw could miss the Retired chest by luck; thirty make a wrong pick very likely to
    // show.
    for (int draw = 0; draw < 30; ++draw) {
        auto chest = engine->GetRandomChest();
        ASSERT_TRUE(chest);
        EXPECT_EQ(chest->League, "Rookie");
    }
    EXPECT_EQ(eng::PlainJson::ToJson(engine->Config()), before) << "the configured list stays in its order";

    // No Restart follows here, so the engine has to look at the leagues at the time of the draw.
    config->Data().Leagues.clear();
    EXPECT_FALSE(engine->GetRandomChest());
    config->Data().ChestsConfig.ChestsData.clear();
    Restart();
    EXPECT_FALSE(engine->GetRandomChest());
    EXPECT_FALSE(engine->AddChest("Bronze", "Rookie"));
}

TEST_F(ChestEngineTest, AChestKeepsItsContentsWhenTheConfigurationChanges) {
    Fill({"Bronze"});
    // The chest was given its 60 minutes when it was added. Changing the configuration to 5
    // affects chests added later, not the one already in the slot.
    config->Data().ChestsConfig.ChestsData[0].MinutesToUnlock = 5;
    Restart();
    Start(0);
    EXPECT_EQ(Remains(0), TimeSpan::FromMinutes(60));
}

// The file holds two entries: a real chest with an unknown state and a timer state with no chest.
// Loading already brings the row to four slots, and the states are checked after a refresh.
TEST_F(ChestEngineTest, ADamagedFileIsRepairedToFourSlots) {
    FileIOHelper::Save(
        "ChestsSaveData",
        std::string_view(R"({"ChestSaves":[{"ChestState":42,"ChestData":{"League":"Rookie","Type":"Gold"}},)"
                         R"({"ChestState":5,"ChestData":null}]})"));
    Restart();
    EXPECT_EQ(saveFile->Data().ChestSaves.size(), 4u);
    engine->RefreshData();
    EXPECT_EQ(States(), (std::vector<S>{S::StartUnlock, S::Empty, S::Empty, S::Empty}))
        << "an unknown state keeps its chest locked; a timer without a chest is no chest";
}

TEST_F(ChestEngineTest, AfterDisposeTheEngineHearsNoMessages) {
    Fill({"Bronze"});
    // The message is still posted below, but the disposed engine must not act on it, so the chest
    // stays locked.
    engine->Dispose();
    Start(0);
    EXPECT_EQ(Slot(0).ChestState, S::StartUnlock);
}

}  // namespace
}  // namespace carrom
