/*
 * Checks the missions state from the first draw of slots to the payment of rewards, in memory and
 * on disk. The handler listens on the bus: progress messages advance slots, collect messages pay a
 * finished slot and refill it, and GetMissionsData brings the state up to date before returning
 * it. The first fixture runs the handler alone and sees season points as messages; the second adds
 * the battle pass and rebuilds everything from the stored files, as a restart would. There, each
 * reward, replacement and match result must take effect once, whichever write was the last to
 * reach the disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FramePump.h"
#include "engine/json/JsonRead.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/missions/CollectChestRewardMessage.h"
#include "season/missions/CollectMissionRewardMessage.h"
#include "season/missions/HandleMissionProgressMessage.h"
#include "season/missions/MissionNotificationPopupData.h"
#include "season/missions/MissionsSaveHandler.h"
#include "season/missions/OpenMissionWithAdMessage.h"
#include "season/missions/ProgressChangedMessage.h"
#include "store/purchase/InGamePurchaseController.h"
#include "tests/foundation/WritePoints.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/season/SeasonTestSupport.h"

namespace carrom {
namespace {

using eng::TimeSpan;
using testing::MakeMission;
using testing::Recorder;

// The order of this list matters, since slots are first filled from its front and tests address
// entries by index. The first argument is the kind, which a refill may not repeat, the second the
// type that progress is matched by. The WinInRow reward reads 20 coins, 1 gem, 5 mission points
// and 6 season points, and the chest is full at 10 mission points.
GlobalConfig TestConfig() {
    GlobalConfig config = testing::RookieLeagueWithChest("Bronze", 10);
    MissionsConfig& missions = config.MissionsConfig;
    missions.ActiveMissionsNumber = 3;
    missions.Reserve = 2;
    missions.ReplaceReserve = 1;
    missions.ReplacePrice = 5;
    missions.HoursRegainPeriod = 4;
    missions.Missions = {
        MakeMission("Misc", "WatchAd", 1),
        MakeMission("Pot", "PotPuck", 3),
        MakeMission("Win", "WinInRow", 2, "Undefined", {20, 1, 5, 6}),
        MakeMission("Win", "WinInRoom", 1, "Rookie"),
        MakeMission("Play", "PlayWithStriker", 2, "Rare"),
        MakeMission("Misc", "SpendCoins", 100),
    };
    return config;
}

class MissionsSaveHandlerTest : public testing::SeasonTest {
protected:
    // The handler goes before the fixture's own services do, as it listens on the bus and uses
    // them.
    void Release() override {
        if (handler) handler->Dispose();
        handler.reset();
    }

    // The previous handler is disposed first: two on one bus would both answer the same message
    // and pay twice. The missions file object is kept, so a second call continues with the state
    // of the first, under a new configuration if one is given.
    std::shared_ptr<MissionsSaveHandler> Make(GlobalConfig config = TestConfig()) {
        if (handler) handler->Dispose();
        remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", config);
        chests = std::make_shared<ChestEngine>(bus, std::make_shared<ChestsSaveFile>(), remote, nullptr);
        handler = std::make_shared<MissionsSaveHandler>(file, remote, bus, chests, user, ads);
        return handler;
    }
    // The state as the file holds it.
    MissionsData Stored() {
        MissionsData stored;
        FileIOHelper::Load("MissionsData", stored);
        return stored;
    }
    // Looks at the state in memory, unlike Stored(), which reads the disk.
    std::vector<std::string> Types() {
        std::vector<std::string> types;
        for (const auto& slot : file->Data().Missions) types.push_back(slot.Mission.Type);
        return types;
    }
    void Progress(const std::string& type, int count, const std::string& text = "Undefined") {
        bus->Post(HandleMissionProgressMessage(type, count, text));
    }
    // Puts a whole copy of a configured mission into the slot, at the given progress.
    void Hold(int index, const Mission& mission, int count) {
        file->Data().Missions[index] = MissionContainerData{mission, count, true};
    }

    std::shared_ptr<GlobalEventBus> bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<testing::FakeRewardAds> ads = std::make_shared<testing::FakeRewardAds>();
    std::shared_ptr<MissionsSaveFile> file = std::make_shared<MissionsSaveFile>();
    std::shared_ptr<UserSaveFile> user = std::make_shared<UserSaveFile>();
    std::shared_ptr<RemoteGlobalConfig> remote;
    std::shared_ptr<ChestEngine> chests;
    std::shared_ptr<MissionsSaveHandler> handler;
};

TEST_F(MissionsSaveHandlerTest, FirstUseBuildsTheSlotsFromTheFrontOfTheListAndSavesThem) {
    Make()->GetMissionsData();
    // The first draw skips the WatchAd entry at the front and takes the next three. Two of them
    // are of the kind "Win": the rule against a repeated kind concerns refills, not this draw.
    EXPECT_EQ(Types(), (std::vector<std::string>{"PotPuck", "WinInRow", "WinInRoom"})) << "no advertisement missions";
    const MissionsData stored = Stored();
    ASSERT_EQ(stored.Missions.size(), 3u);
    EXPECT_EQ(stored.Reserve, 2);
    EXPECT_EQ(stored.ReplaceReserve, 1);
    EXPECT_EQ(stored.Chest.CurrentCount, 0);
    EXPECT_EQ(stored.Chest.ChestData.Type, "Bronze");
    for (const auto& slot : stored.Missions) EXPECT_TRUE(slot.IsAvailable && slot.CurrentCount == 0);
    MissionsData& data = file->Data();
    // Both countdowns start with the new state, one full period of 4 hours ahead.
    EXPECT_EQ(data.ReserveDateTimeSave.Value(), run->clock->UtcNow() + TimeSpan::FromHours(4));
    EXPECT_EQ(data.ReloadReserveDateTimeSave.Value(), run->clock->UtcNow() + TimeSpan::FromHours(4));

    ads->available = true;
    file->Data().Missions.clear();
    handler->GetMissionsData();
    EXPECT_EQ(Types(), (std::vector<std::string>{"WatchAd", "PotPuck", "WinInRow"})) << "an empty list is a new state";
}

TEST_F(MissionsSaveHandlerTest, ProgressAdvancesMatchingSlotsAndAStreakBreaksOnlyWhileUnfinished) {
    // Slot 0 is PotPuck with target 3, slot 1 WinInRow with target 2, slot 2 WinInRoom with target
    // 1.
    Make()->GetMissionsData();
    Recorder<MissionNotificationPopupData> toasts(bus);
    Recorder<ProgressChangedMessage> changes(bus);

    Progress("WinInRow", 1);
    Progress("WinInRow", -1);
    EXPECT_EQ(file->Data().Missions[1].CurrentCount, 0) << "a loss breaks an unfinished streak";
    Progress("WinInRow", 1);
    Progress("WinInRow", 1);
    Progress("WinInRow", 1);
    EXPECT_EQ(file->Data().Missions[1].CurrentCount, 2) << "never beyond the target";
    Progress("WinInRow", -1);
    Progress("WinInRow", 0);
    EXPECT_EQ(file->Data().Missions[1].CurrentCount, 2) << "a finished streak stays finished";
    // The six streak steps hold four positive ones. The fourth arrives when the count is already
    // 2, so it is announced as a change but makes no toast.
    EXPECT_EQ(changes.messages.size(), 4u) << "every positive step, also the one at the target";
    ASSERT_EQ(toasts.messages.size(), 3u) << "no toast when nothing moved";
    // The mission's own text is filled into the placeholder of its aim "Go WinInRow {0}".
    EXPECT_EQ(toasts.messages[2].Aim, "Go WinInRow Undefined");
    EXPECT_EQ(toasts.messages[2].PreviousCount, 1);
    EXPECT_EQ(toasts.messages[2].CurrentCount, 2);
    EXPECT_EQ(toasts.messages[2].TotalCount, 2);

    Progress("PotPuck", 2);
    Progress("PotPuck", 0);
    EXPECT_EQ(file->Data().Missions[0].CurrentCount, 0) << "a count of 0 resets like a loss";

    // The type matches but the text does not: the slot asks for "Rookie".
    Progress("WinInRoom", 1, "Pro");
    EXPECT_EQ(file->Data().Missions[2].CurrentCount, 0) << "another league's win";
    Progress("WinInRoom", 1, "Rookie");
    EXPECT_EQ(file->Data().Missions[2].CurrentCount, 1);
    EXPECT_TRUE(handler->HasCompletedMissions());
    EXPECT_EQ(Stored().Missions[2].CurrentCount, 1) << "saved before the post returned";
}

TEST_F(MissionsSaveHandlerTest, CollectingPaysIntoTheChestAndThePassOnceAndRefillsWithAnotherKindOfMission) {
    auto recorder = testing::AnalyticsRecorder::Attach();
    Make()->GetMissionsData();
    Recorder<AddSeasonPointsMessage> points(bus);
    // 8 points and a reward of 5 make 13, so the chest of 10 fills up and 3 points overflow.
    file->Data().Chest.CurrentCount = 8;
    Progress("WinInRow", 2);
    int statusCalls = 0;
    bool lastStatus = true;
    auto status = handler->MissionsStatusChanged().Subscribe([&](bool s) {
        ++statusCalls;
        lastStatus = s;
    });

    bus->Post(CollectMissionRewardMessage{1});
    // By now the slot holds a fresh, unfinished mission, so the repeated message finds nothing to
    // pay. Index 0 is unfinished and index 7 has no slot.
    bus->Post(CollectMissionRewardMessage{1});
    bus->Post(CollectMissionRewardMessage{0});
    bus->Post(CollectMissionRewardMessage{7});
    ASSERT_EQ(points.messages.size(), 1u) << "an unfinished, a collected or a missing slot pays nothing";
    EXPECT_EQ(points.messages[0].Amount(), 6);
    EXPECT_FALSE(points.messages[0].InstantChange());
    const MissionsData stored = Stored();
    EXPECT_EQ(stored.Chest.CurrentCount, 10);
    EXPECT_EQ(stored.Chest.ExtraMP, 3);
    EXPECT_GE(statusCalls, 1);
    // The only finished mission has been collected, so the last announcement says that none is
    // waiting.
    EXPECT_FALSE(lastStatus);

    // No rewarded video: refilled at once for free, never with an advertisement mission, never with
    // another "Win" mission nor a type some slot holds.
    const auto& slot = file->Data().Missions[1];
    EXPECT_TRUE(slot.IsAvailable);
    EXPECT_EQ(slot.CurrentCount, 0);
    EXPECT_EQ(file->Data().Reserve, 2);
    // PotPuck and WinInRoom are held by other slots, WinInRow is of the kind just collected and
    // WatchAd needs a video, which leaves these two. Which one is drawn is left open.
    EXPECT_TRUE(slot.Mission.Type == "PlayWithStriker" || slot.Mission.Type == "SpendCoins") << slot.Mission.Type;

    pump->Frame();
    std::vector<std::string> sent;
    // Currency events from other sources are filtered out by their parameters. The two that remain
    // are the 20 coins and the 1 gem.
    for (const auto& e : recorder->events)
        if (e.name != "earn_virtual_currency" || e.parameters.find("Missions") != std::string::npos)
            sent.push_back(e.name);
    EXPECT_EQ(sent, (std::vector<std::string>{"mission_complete", "earn_virtual_currency", "earn_virtual_currency"}));

    bus->Post(CollectChestRewardMessage{});
    EXPECT_EQ(Stored().Chest.CurrentCount, 3) << "the next chest starts with what did not fit";
    EXPECT_EQ(Stored().Chest.ExtraMP, 0);
    status.Dispose();
}

TEST_F(MissionsSaveHandlerTest, AFullChestKeepsEveryPointThatWaits) {
    Make()->GetMissionsData();
    file->Data().Chest.CurrentCount = 10;
    file->Data().Chest.ExtraMP = 2;
    Progress("WinInRow", 2);
    bus->Post(CollectMissionRewardMessage{1});
    // The chest is already at 10, so the whole reward of 5 joins the 2 points that wait.
    EXPECT_EQ(Stored().Chest.ExtraMP, 7);
}

TEST_F(MissionsSaveHandlerTest, ReservesComeBackByWholePeriodsRoundedHalfToEvenUpToTheirMaximum) {
    struct Case {
        double periodsLate;
        int reserve, expected;
    } cases[] = {{0.4, 0, 1}, {1.5, 0, 2}, {2.5, 0, 2}, {7.0, 0, 2}, {1.5, 1, 2}, {-0.5, 0, 0}, {3.0, 2, 2}};
    Make()->GetMissionsData();
    for (const Case& c : cases) {
        MissionsData& data = file->Data();
        data.Reserve = c.reserve;
        // A negative span puts the deadline into the past: 1.5 periods late is 6 hours before now.
        data.ReserveDateTimeSave.SetupFromNow(TimeSpan::FromHours(-4 * c.periodsLate));
        const eng::DateTime before = data.ReserveDateTimeSave.Value();
        handler->GetMissionsData();
        EXPECT_EQ(data.Reserve, c.expected) << c.periodsLate << " periods late from " << c.reserve;
        // The countdown restarts from now only if a point was gained. A full reserve or a deadline
        // still ahead keeps the old value.
        const bool regained = c.periodsLate > 0 && c.reserve < 2;
        EXPECT_EQ(data.ReserveDateTimeSave.Value(), regained ? run->clock->UtcNow() + TimeSpan::FromHours(4) : before)
            << c.periodsLate;
    }
}

TEST_F(MissionsSaveHandlerTest, MovingTheWallClockOnRegainsNoExtraPoints) {
    Make()->GetMissionsData();
    MissionsData& data = file->Data();
    data.Reserve = 0;
    data.ReserveDateTimeSave.SetupFromNow(TimeSpan::FromHours(4));
    run->clock->MoveWallClock(TimeSpan::FromDays(3));
    handler->GetMissionsData();
    EXPECT_EQ(data.Reserve, 0) << "the boot clock says the deadline is still ahead";
    // Advance moves real running time as well: 5 hours against a deadline of 4 is one hour late,
    // which gives one point.
    run->clock->Advance(TimeSpan::FromHours(5));
    handler->GetMissionsData();
    EXPECT_EQ(data.Reserve, 1);
}

TEST_F(MissionsSaveHandlerTest, WithVideosOnARefillSpendsTheReserveAndAnEmptyReserveWaitsForAnAdvertisement) {
    // With videos on, the slots are WatchAd, PotPuck and WinInRow, and a refill costs one reserve
    // point instead of being free.
    ads->available = true;
    Make()->GetMissionsData();
    Progress("PotPuck", 3);
    bus->Post(CollectMissionRewardMessage{1});
    EXPECT_EQ(file->Data().Reserve, 1) << "refilled with a reserve point";
    EXPECT_TRUE(file->Data().Missions[1].IsAvailable);

    file->Data().Reserve = 0;
    Progress("WinInRow", 2);
    bus->Post(CollectMissionRewardMessage{2});
    EXPECT_FALSE(file->Data().Missions[2].IsAvailable) << "waits for the reserve or a video";
    // Looking again must not open the slot either, since the reserve is still empty and its
    // deadline lies ahead.
    handler->GetMissionsData();
    EXPECT_FALSE(file->Data().Missions[2].IsAvailable);

    bus->Post(OpenMissionWithAdMessage{0});
    EXPECT_TRUE(file->Data().Missions[0].IsAvailable) << "an open slot is not replaced by the request";
    EXPECT_EQ(file->Data().Missions[0].Mission.Type, "WatchAd");
    // This path opens a waiting slot without touching the reserve, so it works at 0.
    bus->Post(OpenMissionWithAdMessage{2});
    EXPECT_TRUE(Stored().Missions[2].IsAvailable);
    EXPECT_EQ(file->Data().Reserve, 0) << "the video paid for it";
}

TEST_F(MissionsSaveHandlerTest, ReplacingByVideoSpendsAReplacementAndByGemsNone) {
    Make()->GetMissionsData();
    EXPECT_TRUE(handler->CanReplaceMission());
    const std::string before = file->Data().Missions[0].Mission.Type;
    // The second argument says whether a video pays. With false the replacement allowance of 1
    // stays as it is; with true it drops to 0, and a further request with true changes nothing.
    handler->ReloadMission(0, false);
    EXPECT_NE(file->Data().Missions[0].Mission.Type, before);
    EXPECT_EQ(file->Data().ReplaceReserve, 1);
    handler->ReloadMission(0, true);
    EXPECT_EQ(Stored().ReplaceReserve, 0);
    EXPECT_FALSE(handler->CanReplaceMission());
    const std::string now = file->Data().Missions[0].Mission.Type;
    handler->ReloadMission(0, true);
    EXPECT_EQ(file->Data().ReplaceReserve, 0) << "never below 0";
    EXPECT_EQ(file->Data().Missions[0].Mission.Type, now);
    // There is no slot 5; the call has to return without touching anything.
    handler->ReloadMission(5, false);
}

TEST_F(MissionsSaveHandlerTest, ASavedSlotKeepsTheMissionItWasDrawnWith) {
    Make()->GetMissionsData();
    file->Data().Missions[2].CurrentCount = 1;
    // Saves the count set by hand above. Without this the Load() below would bring back a slot
    // with no progress, and the last check would fail.
    handler->GetMissionsData();
    GlobalConfig changed = TestConfig();
    // Entry 3 of the list is WinInRoom, the mission slot 2 was drawn with. With the new target of
    // 9 its count of 1 would no longer be finished, but the slot holds its own copy with target 1.
    changed.MissionsConfig.Missions[3].MissionParams.Count = 9;
    changed.MissionsConfig.Missions[3].Aim = "Changed";
    file->Load();
    Make(changed)->GetMissionsData();
    const auto& slot = file->Data().Missions[2];
    EXPECT_EQ(slot.Mission.MissionParams.Count, 1);
    EXPECT_EQ(slot.Mission.Aim, "Go WinInRoom {0}");
    EXPECT_TRUE(handler->HasCompletedMissions());
}

TEST_F(MissionsSaveHandlerTest, ConfigurationHolesLeaveSlotsAsTheyAreInsteadOfFailing) {
    GlobalConfig few = TestConfig();
    few.MissionsConfig.Missions.resize(3);  // WatchAd, PotPuck, WinInRow: two without videos
    few.MissionsConfig.HoursRegainPeriod = 0;
    few.ChestsConfig.ChestsData.clear();
    Make(few)->GetMissionsData();
    EXPECT_EQ(Types(), (std::vector<std::string>{"PotPuck", "WinInRow"})) << "fewer slots, not a failure";
    // A period of 0 hours is replaced by one hour, so the deadline still lies in the future.
    EXPECT_EQ(file->Data().ReserveDateTimeSave.Value(), run->clock->UtcNow() + TimeSpan::FromHours(1));
    EXPECT_EQ(file->Data().Chest.ChestData.PointsToUnlock, 0);

    // Nothing of another kind is left for the slot: it stays collected.
    Progress("PotPuck", 3);
    bus->Post(CollectMissionRewardMessage{0});
    // WatchAd needs a video, WinInRow is held by the other slot and PotPuck is the type just
    // collected, so no candidate remains.
    EXPECT_FALSE(file->Data().Missions[0].IsAvailable);
    EXPECT_EQ(Stored().Chest.ExtraMP, 5) << "an empty chest kind keeps the points for later";
}

}  // namespace
}  // namespace carrom

namespace carrom {
namespace {

// The handler over the battle pass as the game builds them, started again over the stored files.
class MissionsKillTest : public MissionsSaveHandlerTest {
protected:
    // The base drops the handler first, because the handler was given the pass and may use it
    // until it is gone.
    void Release() override {
        MissionsSaveHandlerTest::Release();
        pass.reset();
    }
    GlobalConfig Config() {
        GlobalConfig config = TestConfig();
        Stage first, second;
        second.PointsToUnlock = 100;
        config.BattlePassConfig.Seasons = {Season{"Spring", 10, {first, second}}};
        return config;
    }
    // Stands for a restart of the game: the save files are new objects filled from disk, so
    // progress that was never saved is lost. The bus and the advertisements are kept, which is why
    // the old handler must be disposed before a new one listens.
    void Start() {
        if (handler) handler->Dispose();
        handler.reset();
        pass.reset();
        file = std::make_shared<MissionsSaveFile>();
        file->Load();
        user = std::make_shared<UserSaveFile>();
        user->Load();
        passFile = std::make_shared<BattlePassSaveFile>();
        passFile->Load();
        remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", Config());
        chests = std::make_shared<ChestEngine>(bus, std::make_shared<ChestsSaveFile>(), remote, nullptr);
        pass = std::make_shared<BattlePassEngine>(bus, passFile, remote, ads);
        // The pass gets the player's file before the handler is built on top of it.
        pass->SetUserSaveFile(user);
        handler = std::make_shared<MissionsSaveHandler>(file, remote, bus, chests, user, ads, pass);
    }
    // What the stored files add up to: coins, gems, season points, mission points.
    std::array<int, 4> Stored() {
        UserSaveFile player;
        player.Load();
        BattlePassData points;
        FileIOHelper::Load("BattlePassData", points);
        MissionsData missions;
        FileIOHelper::Load("MissionsData", missions);
        // Points in the chest and points waiting for the next one are added, so the total is the
        // same whichever side of a full chest they landed on. This hides the base fixture's
        // Stored(), which returns the whole state.
        return {player.Data().coinsAmount.Value(), player.Data().gemsAmount.Value(), points.SeasonPoints.Value(),
                missions.Chest.CurrentCount + missions.Chest.ExtraMP};
    }

    std::shared_ptr<BattlePassSaveFile> passFile;
    std::shared_ptr<BattlePassEngine> pass;
};

// A mission's reward goes to three files. Killed right after each write of the collection, the next start
// pays it once in all: the coins and gems, the season points and the mission points, each once.
TEST_F(MissionsKillTest, AMissionKilledAtAnyWriteOfItsCollectionIsPaidOnce) {
    Start();
    handler->GetMissionsData();
    Progress("WinInRow", 2);  // slot 1 pays 20 coins, 1 gem, 5 mission points and 6 season points
    // The number identifies this one mission. Index and type could not tell it from a mission
    // drawn into the same slot later.
    const int64_t number = file->Data().Missions[1].Number;
    ASSERT_NE(number, 0);
    const auto before = Stored();
    testing::WritePoints points;
    points.Mark();
    bus->Post(CollectMissionRewardMessage{1});
    const std::vector<std::string>& written = points.Written();
    // More writes may follow the first three; the loop below stops at each of them too.
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{written[0], written[1], written[2]}),
              (std::vector<std::string>{"UserData", "BattlePassData", "MissionsData"}))
        << "the player's file, the pass, then the slot";
    // In the order of Stored(): coins, gems, season points, mission points.
    const std::array<int, 4> paid{before[0] + 20, before[1] + 1, before[2] + 6, before[3] + 5};
    EXPECT_EQ(Stored(), paid);
    points.Freeze();
    // At k = -1 nothing was paid and the test collects again itself. At k = 0 the coins and the
    // gem are on disk, but the 6 season points and 5 mission points are still owed, and the start
    // has to add them without paying the coins twice.
    for (int k = -1; k < static_cast<int>(points.Count()); ++k) {
        SCOPED_TRACE("killed after write " + std::to_string(k + 1) + " of " + std::to_string(points.Count()));
        points.Restore(k);
        Start();
        auto& slots = handler->GetMissionsData().Missions;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].Number == number && slots[i].IsAvailable) {
                EXPECT_LT(k, 0) << "only a game killed before the first write still has it to collect";
                bus->Post(CollectMissionRewardMessage{static_cast<int>(i)});
            }
        // Compared after the restart has settled what was left, so the total may be neither short
        // nor doubled.
        EXPECT_EQ(Stored(), paid);
    }
}

// The missions chest is replaced once the player's file holds its key (saved with its contents by the
// chest popup): a start after a kill between the two writes replaces it, and opens nothing twice.
TEST_F(MissionsKillTest, AMissionsChestTheGameGaveIsReplacedAtTheNextLook) {
    Start();
    handler->GetMissionsData();
    // 10 points fill the chest. Saving them here means the restart below finds a full chest
    // together with a key that is already marked.
    file->Data().Chest.CurrentCount = 10;
    file->Save();
    const std::string key = handler->ChestGrantKey();
    // Asking must not create a new key, since the mark in the player's file is compared with the
    // key of the chest.
    EXPECT_EQ(handler->ChestGrantKey(), key) << "one chest, one key";
    user->MarkGrant(key);
    user->Save();
    Start();  // killed before the chest was replaced
    EXPECT_FALSE(handler->GetMissionsData().Chest.IsFull()) << "replaced, not opened again";
    EXPECT_NE(handler->ChestGrantKey(), key);
}

// A replacement bought with gems: the price and the paid mark go in one write of the player's file, the
// new mission in the missions file after it. Killed after either write, the next start has the slot
// replaced once and the gems taken once; a slot no other mission can take is not sold.
TEST_F(MissionsKillTest, AReplacementBoughtWithGemsIsPaidAndMadeOnceWhereverTheGameStops) {
    Start();
    handler->GetMissionsData();
    // 12 gems against a price of 5 leave 7 after one purchase; a second charge would leave 2.
    user->ChangeBalance(CurrencyType::Gems, 12, false);
    const int64_t number = file->Data().Missions[0].Number;
    auto& object = eng::SceneObject::Create("Purchases");
    auto& purchases = object.AddComponent<InGamePurchaseController>();
    purchases.SetServices(user, remote, bus);
    testing::WritePoints points;
    points.Mark();
    bool bought = false;
    // A coroutine lambda reaches its captures through the lambda object, so it is kept in a named
    // local that is still there when the coroutine resumes. Called as a temporary, it could resume
    // with captures that no longer exist.
    auto buy = [&]() -> eng::Task<> {
        // The callback sets the paid mark within the purchase, so the mark and the price share one
        // write of the player's file. With two writes, a stop between them could take the gems
        // without a replacement or give one for free.
        bought = co_await purchases.TryPurchase("PotPuck", CurrencyType::Gems, 5, false, false, PurchaseCharge::Now,
                                                [this] { return handler->MarkReplacementPaid(0); });
    };
    eng::Forget(buy());
    pump->Frame();
    ASSERT_TRUE(bought);
    handler->GetMissionsData();
    const auto& written = points.Written();
    ASSERT_GE(written.size(), 2u);
    // Exactly one write of the player's file proves that price and mark went together.
    EXPECT_EQ(std::count(written.begin(), written.end(), "UserData"), 1) << ::testing::PrintToString(written);
    EXPECT_EQ(written[0], "UserData") << "the gems with the mark, then the slot";
    points.Freeze();
    for (int k = -1; k < static_cast<int>(points.Count()); ++k) {
        SCOPED_TRACE("stopped after write " + std::to_string(k + 1));
        points.Restore(k);
        Start();
        // Copied: the next start reads the files anew into other objects.
        const auto slot = handler->GetMissionsData().Missions[0];
        const bool kept = slot.Number == number;
        // At k = -1 the old number and all 12 gems are back. From k = 0 on the mark is on disk,
        // and the start makes the replacement if the missions file does not hold it yet.
        EXPECT_EQ(kept, k < 0) << "replaced unless the purchase never reached the disk";
        EXPECT_EQ(user->Balance(CurrencyType::Gems), kept ? 12 : 7);
        // A second start must not act on the same mark again, or the slot would change once more.
        Start();
        EXPECT_EQ(handler->GetMissionsData().Missions[0].Mission.Type, slot.Mission.Type) << "replaced once";
    }
    object.Destroy();

    GlobalConfig single = Config();
    single.MissionsConfig.Missions.resize(3);  // WatchAd, PotPuck, WinInRow: nothing else for a slot
    // An unloaded file object starts without slots, so they are drawn from the shortened list:
    // PotPuck and WinInRow.
    file = std::make_shared<MissionsSaveFile>();
    Make(single)->GetMissionsData();
    // Refused before anything is charged, since no other mission could take the slot. Index 7 has
    // no slot at all.
    EXPECT_FALSE(handler->MarkReplacementPaid(0));
    EXPECT_FALSE(handler->MarkReplacementPaid(7));
}

// A damaged file's counts and reserves, below zero or past their ranges, are read within them.
TEST_F(MissionsKillTest, DamagedCountsAndReservesAreReadWithinTheirRanges) {
    Start();
    handler->GetMissionsData();
    MissionsData& data = file->Data();
    // Each value lies outside its range on one side: counts below 0 or past the target, a
    // replacement allowance above 1. Written to disk and read by a new start, they pass through
    // the same path as a damaged file.
    data.Missions[0].CurrentCount = -4;
    data.Missions[1].CurrentCount = 99;
    data.Reserve = -3;
    data.ReplaceReserve = 40;
    data.Chest.CurrentCount = -7;
    data.Chest.ExtraMP = -2;
    file->Save();
    Start();
    const MissionsData& read = handler->GetMissionsData();
    EXPECT_EQ(read.Missions[0].CurrentCount, 0);
    EXPECT_EQ(read.Missions[1].CurrentCount, read.Missions[1].Mission.MissionParams.Count);
    EXPECT_GE(read.Reserve, 0);
    EXPECT_LE(read.Reserve, 2);
    EXPECT_EQ(read.ReplaceReserve, 1);
    EXPECT_EQ(read.Chest.CurrentCount, 0);
    EXPECT_EQ(read.Chest.ExtraMP, 0);
    // Index 3 is the sum of mission points; left as they were, -7 and -2 would make -9.
    EXPECT_EQ(Stored()[3], 0) << "and saved so";
}

// A file written before missions had numbers loads: its slots and chest are numbered (and saved so) at
// the first look, and a mission of it pays once.
TEST_F(MissionsKillTest, AFileFromBeforeTheNumbersLoadsAndPaysOnce) {
    Start();
    handler->GetMissionsData();
    Progress("WinInRow", 2);
    // The current file is stripped of its number fields, so the old layout is tested with data
    // that is otherwise real. Slot 1 is finished and waits for collection.
    auto old = eng::ReadJson(FileIOHelper::LoadDecryptedText("MissionsData"));
    old.erase("LastNumber");
    old.erase("LastMatchProgress");
    old["Chest"].erase("Number");
    for (auto& slot : old["Missions"]) slot.erase("Number");
    FileIOHelper::Save("MissionsData", old.dump());
    const auto before = Stored();
    Start();
    const auto& slots = handler->GetMissionsData().Missions;
    // The chest's number joins those of the slots: three slots and one chest must give four
    // different values, none of them 0.
    std::set<int64_t> numbers{handler->GetMissionsData().Chest.Number};
    for (const auto& slot : slots) numbers.insert(slot.Number);
    EXPECT_EQ(numbers.size(), slots.size() + 1) << "each one its own";
    EXPECT_EQ(numbers.count(0), 0u);
    EXPECT_NE(eng::ReadJson(FileIOHelper::LoadDecryptedText("MissionsData"))["Missions"][1].value("Number", 0), 0)
        << "saved numbered";
    bus->Post(CollectMissionRewardMessage{1});
    EXPECT_EQ(Stored(), (std::array<int, 4>{before[0] + 20, before[1] + 1, before[2] + 6, before[3] + 5}));
}

// A match's result reaches the missions once, with every step it makes in one write.
TEST_F(MissionsKillTest, AMatchsProgressIsAppliedOnceInOneWrite) {
    Start();
    handler->GetMissionsData();
    testing::WritePoints points;
    points.Mark();
    int posted = 0;
    auto post = [&] {
        ++posted;
        Progress("WinInRow", 1);
        Progress("WinInRoom", 1, "Rookie");
    };
    // A progress message alone is saved before its post returns. Here both steps run inside the
    // callback and are written together with the match number, so a stop leaves either all of the
    // match or none of it.
    EXPECT_TRUE(handler->ApplyMatchProgress(4, post));
    EXPECT_EQ(points.Written(), std::vector<std::string>{"MissionsData"});
    EXPECT_EQ(file->Data().LastMatchProgress, 4);
    EXPECT_FALSE(handler->ApplyMatchProgress(4, post)) << "that match was taken";
    // An older number is refused as well, not just a repeated one, and a refused call does not run
    // the callback: the count of posts stays at 1.
    EXPECT_FALSE(handler->ApplyMatchProgress(3, post));
    EXPECT_EQ(posted, 1);
    // The number has to come back from disk, or the same match would raise the streak to 2.
    Start();
    EXPECT_FALSE(handler->ApplyMatchProgress(4, post)) << "also after a restart";
    EXPECT_EQ(handler->GetMissionsData().Missions[1].CurrentCount, 1);
    EXPECT_EQ(handler->GetMissionsData().Missions[2].CurrentCount, 1);
}

}  // namespace
}  // namespace carrom
