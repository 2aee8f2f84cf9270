/*
 * Checks how saved state travels between the client and a test server. Going up, a save triggers
 * an upload of the whole state, held back by a cooldown on the test clock, and the tests read the
 * JSON the server received. Coming down, a test takes the client's own serialized state, alters a
 * few fields, places it on the server for u1 and runs UpdateSavesAsync, which has to apply it
 * wholly or not at all. SignIn comes before an upload or exchange that should succeed.
 */
#include <nlohmann/json.hpp>

#include "chests/ChestEngine.h"
#include "chests/StartChestUnlockMessage.h"
#include "foundation/game/PlayerName.h"
#include "season/missions/HandleMissionProgressMessage.h"
#include "season/missions/MissionKeys.h"
#include "season/missions/MissionsSaveHandler.h"
#include "tests/chests/ChestsTestKit.h"
#include "tests/server/ServerTestKit.h"

namespace carrom::testing {
namespace {

using Json = nlohmann::ordered_json;
using Fault = GameServer::Fault;

class DataSyncTest : public ServerTest {
protected:
    size_t Uploads() const { return server->Requests(GameServer::SyncPath).size(); }
    // Brings a save's upload to its end. The first frame lets the save start its request; without
    // it, InFlight could read 0 before anything was sent. The last three frames let the code that
    // waits for the answer run, so that its effects can be checked.
    void Settle() {
        pump->Frame();
        auto& http = run->engine.Service<eng::HttpClient>();
        WaitUntil(*pump, [&] { return http.InFlight() == 0; });
        pump->Frames(3);
    }
    // Moves the test clock without waiting; the cooldown and the saved dates are measured by it.
    void MinutesPass(double minutes) { run->clock->Advance(eng::TimeSpan::FromMinutes(minutes)); }
};

TEST_F(DataSyncTest, ASaveUploadsTheWholeStateInTheWireFormAtMostOncePerCooldown) {
    Build(true, 5);
    SignIn();
    userSave->Data().Stats.totalPlaytime = 61.25f;
    userSave->Data().GoldWeeklyWinnings.push_back(
        {eng::DateTime::FromCivil(2026, 2, 27, 0, 0, 0, 0, eng::DateTimeKind::Utc), 300});
    userSave->Data().freeCoinsDate.SetupFromNow(eng::TimeSpan::FromHours(1));
    userSave->Save();
    Settle();
    ASSERT_EQ(Uploads(), 1u) << "the first save after start-up uploads at once";
    auto upload = server->Requests(GameServer::SyncPath)[0];
    EXPECT_EQ(upload.status, 200) << server->LastSchemaError();
    Json body = Json::parse(upload.body);
    EXPECT_EQ(body["PlayerData"]["stats"]["totalPlaytime"], "61.2500");
    // A unique name still at its default goes up as null; the name in the server's answer,
    // playeru1, is then taken over.
    EXPECT_TRUE(body["PlayerData"]["profile"]["uniqueName"].is_null());
    EXPECT_EQ(body["PlayerData"]["freeLuckyShotDate"], "0001-01-01T00:00:00");
    // One hour from the test clock's 12:00 gives 13:00, marked Z as UTC, while the date never set
    // goes up as the minimum date without a zone.
    EXPECT_EQ(body["PlayerData"]["freeCoinsDate"], "2026-03-01T13:00:00Z");
    EXPECT_EQ(body["PlayerData"]["itemStatuses"][1]["ItemOrder"], 1);
    EXPECT_EQ(upload.headers.at("Authorization"), *FindHeader(auth->Headers(), "Authorization"));
    EXPECT_EQ(userSave->Data().profile.uniqueName.Value(), "playeru1") << "the default unique name takes the server's";

    // Minutes add up since the last upload, and more than 5 are needed: 4.9 and 5.0 give nothing,
    // 5.1 uploads and starts the count again, then 5.0 gives nothing and 5.2 uploads.
    struct Step {
        double minutes;
        size_t uploads;
    } steps[] = {{4.9, 1}, {0.1, 1}, {0.1, 2}, {5.0, 2}, {0.2, 3}};
    for (auto [minutes, uploads] : steps) {
        MinutesPass(minutes);
        // Saves another file than the one behind the first upload, which shows that the save files
        // share one cooldown.
        settingsSave->Save();
        Settle();
        EXPECT_EQ(Uploads(), uploads) << "after " << minutes << " more minutes";
    }
    userSave->Data().profile.uniqueName.SetValue("chosen");
    // Six minutes clear the cooldown, so the save does upload and the server's answer gets its
    // chance to replace the name.
    MinutesPass(6);
    userSave->Save();
    Settle();
    EXPECT_EQ(userSave->Data().profile.uniqueName.Value(), "chosen") << "only the default name is replaced";
    EXPECT_TRUE(server->LastSchemaError().empty()) << server->LastSchemaError();
}

TEST_F(DataSyncTest, AFailedUploadStillStartsTheCooldownAndADisabledServerGetsNone) {
    Build(true, 5);
    SignIn();
    server->Inject(GameServer::SyncPath, Fault::ServerError);
    userSave->Save();
    Settle();
    // One minute is within the five, so a failed upload blocks the next one just as a good one
    // does.
    MinutesPass(1);
    userSave->Save();
    Settle();
    EXPECT_EQ(Uploads(), 1u);

    Build(false, 0);
    // With no cooldown and an hour gone, only the disabled server can hold the upload back. The
    // count stays at 1 rather than falling to 0, since the server's record survives the second
    // Build.
    MinutesPass(60);
    userSave->Save();
    Settle();
    EXPECT_EQ(Uploads(), 1u) << "no uploads on save while the server is off";
}

// A name pulled from the server's copy is cut to the longest a name may be as it arrives.
TEST_F(DataSyncTest, AHugeNameInTheServersCopyArrivesCut) {
    Build(false, 0);
    SignIn();
    // Starting from the client's own state keeps the rest of the record in its proper form, so
    // only the altered name makes a difference.
    Json state = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    state["PlayerData"]["profile"]["name"] = std::string(100'008, 'n');
    server->SetState("u1", state);
    auto exchange = dataSync->UpdateSavesAsync({});
    ASSERT_TRUE(WaitFor(*pump, exchange));
    // Throws if the exchange failed, so the check after it runs only on an applied state.
    exchange.GetResult();
    EXPECT_EQ(userSave->Data().profile.name.Value(), std::string(PlayerName::MaxLength, 'n'));
}

TEST_F(DataSyncTest, TheExchangeAppliesTheServersStateWhollyAndWritesIt) {
    Build(false, 0);
    SignIn();
    // The server's copy: what another device uploaded.
    Json state = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    auto& player = state["PlayerData"];
    player["coinsAmount"] = 4321;
    player["profile"]["name"] = "Asha";
    player["profile"]["level"] = 7;
    player["freeCoinsDate"] = "2026-03-01T13:00:00Z";
    // The array order is the opposite of ItemOrder, which shows which of the two the client
    // follows: B, with ItemOrder 1, ends at index 0.
    player["itemStatuses"] = Json::parse(R"([{"ItemOrder":1,"Name":"B","Level":2,"Pieces":3},
                                            {"ItemOrder":0,"Name":"A","Level":1,"Pieces":0}])");
    state["Settings"]["music"] = false;
    state["BattlePassData"]["seasonEnd"] = "2030-01-01T00:00:00Z";
    // Three reward records meet a season of two stages below, so the last is dropped. A record is
    // split into two lists: level 0 gives free true, false and premium false, true.
    state["BattlePassData"]["battlePassRewards"] = Json::parse(R"([
        {"RewardLevel":0,"FirstFreeCollected":true,"SecondFreeCollected":false,"FirstPremiumCollected":false,"SecondPremiumCollected":true},
        {"RewardLevel":1,"FirstFreeCollected":false,"SecondFreeCollected":false,"FirstPremiumCollected":false,"SecondPremiumCollected":false},
        {"RewardLevel":2,"FirstFreeCollected":false,"SecondFreeCollected":true,"FirstPremiumCollected":false,"SecondPremiumCollected":false}])");
    server->SetState("u1", state);
    int musicNotes = 0;
    auto watch = settingsSave->Data().music.Subscribe([&](bool) { ++musicNotes; });
    GlobalConfig data = config->Data();
    Season season;
    // The title is taken from the state, so the pulled pass belongs to a configured season whose
    // stage count it can be fitted to.
    season.Title = state["BattlePassData"]["currentSeason"];
    season.Stages.resize(2);
    // With two stages the highest index is 1, so 5 is cut to 1.
    state["BattlePassData"]["currentStage"] = 5;
    server->SetState("u1", state);
    data.BattlePassConfig.Seasons = {season};
    config->Data() = data;

    auto exchange = dataSync->UpdateSavesAsync({});
    ASSERT_TRUE(WaitFor(*pump, exchange));
    exchange.GetResult();
    EXPECT_EQ(userSave->Data().coinsAmount.Value(), 4321);
    EXPECT_EQ(userSave->Data().profile.name.Value(), "Asha");
    EXPECT_EQ(userSave->Data().levelCache, 7);
    EXPECT_EQ(userSave->Data().itemStatuses.at(0).Name, "B") << "the answer's order, not ItemOrder";
    EXPECT_NEAR(userSave->Data().freeCoinsDate.TimeRemainsFromNow().TotalMinutes(), 60.0, 0.01);
    EXPECT_FALSE(settingsSave->Data().music.Value());
    EXPECT_EQ(musicNotes, 2) << "notified on application";
    auto& pass = battlePassSave->Data();
    ASSERT_EQ(pass.StageSaves.size(), 2u) << "fitted to the season's two stages";
    EXPECT_EQ(pass.StageSaves[0].FreeRewardsCollected, (std::vector<bool>{true, false}));
    EXPECT_EQ(pass.StageSaves[0].PremiumRewardsCollected, (std::vector<bool>{false, true}));
    EXPECT_EQ(pass.CurrentStage.Value(), 1) << "a stage past the season's end is its last";
    EXPECT_EQ(pass.SeasonEnd.Value().Ticks(), eng::DateTime::FromCivil(2030, 1, 1).Ticks());

    Json again = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    EXPECT_EQ(again["PlayerData"]["freeLuckyShotDate"], "0001-01-01T00:00:00") << "a date never set stays unset";
    EXPECT_EQ(again["BattlePassData"]["seasonEnd"], "2030-01-01T00:00:00Z");

    // Written once wholly applied: a new run reads the pulled state back.
    UserSaveFile reread;
    // A second save file object reads from storage, so it cannot see values that were only set in
    // memory.
    reread.Load();
    EXPECT_EQ(reread.Data().coinsAmount.Value(), 4321);
}

TEST_F(DataSyncTest, AWonChestAndAnAdvancedMissionGoUpAndComeBackWithTheExchange) {
    Build(true, 0);
    SignIn();
    GlobalConfig data = config->Data();
    data.Leagues = {LeagueTitled("Bronze")};
    data.ChestsConfig.AdsCount = 3;
    ChestReward reward;
    reward.CoinsMin = 40;
    // Gold stands beside Silver with another unlock time, so restoring the wrong kind would show
    // as 480 minutes instead of 180.
    data.ChestsConfig.ChestsData = {Chest("Bronze", "Silver", 180, reward), Chest("Bronze", "Gold", 480)};
    Mission wins;
    wins.Icon = "cup";
    wins.Aim = "Win {0} games";
    wins.Description = "Wins";
    wins.Type = MissionKeys::WinInRow;
    // Of the four reward values, the checks read back the first as Coins, 100, and the last as CP,
    // 1.
    wins.MissionParams = {3, {100, 2, 5, 1}, MissionKeys::Undefined};
    data.MissionsConfig.ActiveMissionsNumber = 1;
    data.MissionsConfig.Reserve = 4;
    data.MissionsConfig.HoursRegainPeriod = 2;
    data.MissionsConfig.Missions = {wins};
    config->Data() = data;
    auto ads = std::make_shared<FakeAds>();
    auto chests = std::make_shared<ChestEngine>(bus, chestsSave, config, ads);
    auto missions = std::make_shared<MissionsSaveHandler>(missionsSave, config, bus, chests, userSave, ads);
    // Runs once the configuration is set, since the one active mission and the reserve of 4 come
    // from it.
    missions->SetInitialSaveData();

    // A won match: a chest into the first slot, its timer started, and a mission a step on.
    ASSERT_TRUE(chests->AddChest("Silver", "Bronze"));
    chests->StartUnlocking(StartChestUnlockMessage(0));
    bus->Post(HandleMissionProgressMessage(MissionKeys::WinInRow, 1, MissionKeys::Undefined));
    userSave->Save();
    Settle();
    ASSERT_EQ(Uploads(), 1u);
    ASSERT_EQ(server->Requests(GameServer::SyncPath)[0].status, 200) << server->LastSchemaError();
    Json body = Json::parse(server->Requests(GameServer::SyncPath)[0].body);
    const Json& slots = body["ChestData"]["Chests"];
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0]["ChestState"], int(chestsSave->Data().ChestSaves[0].ChestState));
    EXPECT_TRUE(IsUnlocking(ChestState(slots[0]["ChestState"].get<int>())));
    EXPECT_EQ(slots[0]["League"], "Bronze");
    EXPECT_EQ(slots[0]["Type"], "Silver");
    // Unlocking started at 12:00 and takes 180 minutes, hence 15:00; likewise the regain period of
    // 2 hours gives the reserve 14:00 below.
    EXPECT_EQ(slots[0]["OpenTime"], "2026-03-01T15:00:00Z");
    EXPECT_EQ(slots[1]["ChestState"], int(ChestState::Empty));
    EXPECT_EQ(slots[3]["ChestOrder"], 3);
    const Json& sent = body["MissionsData"];
    EXPECT_EQ(sent["MissionsReserve"], 4);
    EXPECT_EQ(sent["MissionsReserveUpdateTime"], "2026-03-01T14:00:00Z");
    ASSERT_EQ(sent["Missions"].size(), 1u);
    EXPECT_EQ(sent["Missions"][0]["Type"], MissionKeys::WinInRow);
    EXPECT_EQ(sent["Missions"][0]["CurrentCount"], 1);
    EXPECT_EQ(sent["Missions"][0]["Coins"], 100);
    EXPECT_EQ(sent["Missions"][0]["CP"], 1);
    EXPECT_TRUE(sent["Missions"][0]["IsAvailable"].get<bool>());

    // Logged out and in again: the slots and missions start over, and the exchange brings them back.
    const ChestsSaveData before = chestsSave->Data();
    chests->ClearAllChests();
    missionsSave->Data().Missions.clear();
    // Half an hour passes between upload and return. The slot comes back with its opening time,
    // not a length, so 180 - 30 = 150 minutes remain.
    run->clock->Advance(eng::TimeSpan::FromMinutes(30));
    auto exchange = dataSync->UpdateSavesAsync({});
    ASSERT_TRUE(WaitFor(*pump, exchange));
    exchange.GetResult();
    ChestSave& slot = chestsSave->Data().ChestSaves.at(0);
    EXPECT_EQ(slot.ChestState, before.ChestSaves[0].ChestState);
    EXPECT_EQ(slot.AdsLeft, before.ChestSaves[0].AdsLeft);
    EXPECT_NEAR(slot.DateTimeSave.TimeRemainsFromNow().TotalMinutes(), 150.0, 0.01);
    ASSERT_TRUE(slot.ChestData.has_value());
    EXPECT_EQ(slot.ChestData->MinutesToUnlock, 180) << "the whole kind comes from the configuration";
    EXPECT_EQ(slot.ChestData->Reward.CoinsMin, 40);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(chestsSave->Data().ChestSaves[i].ChestState, ChestState::Empty) << i;
    ASSERT_EQ(missionsSave->Data().Missions.size(), 1u);
    EXPECT_EQ(missionsSave->Data().Missions[0].CurrentCount, 1);
    EXPECT_EQ(missionsSave->Data().Missions[0].Mission.MissionParams.Reward.Coins, 100);
    EXPECT_EQ(missionsSave->Data().Chest.ChestData.League, "Bronze");
    EXPECT_EQ(missionsSave->Data().Reserve, 4);
    ChestsSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().ChestSaves.at(0).ChestState, slot.ChestState) << "written once applied";

    // A copy uploaded before the slots went up holds none: the local slots stay.
    Json old = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    // Empty arrays count as a copy without this data, not as an order to clear it.
    old["ChestData"]["Chests"] = Json::array();
    old["MissionsData"]["Missions"] = Json::array();
    server->SetState("u1", old);
    auto legacy = dataSync->UpdateSavesAsync({});
    ASSERT_TRUE(WaitFor(*pump, legacy));
    legacy.GetResult();
    EXPECT_TRUE(chestsSave->Data().ChestSaves.at(0).ChestData.has_value());
    EXPECT_EQ(missionsSave->Data().Missions.size(), 1u);
}

TEST_F(DataSyncTest, AMalformedOrIncompleteAnswerChangesNothing) {
    Build(false, 0);
    SignIn();
    Json state = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    state["PlayerData"]["coinsAmount"] = 999;
    // The battle pass is missing while the player data is good. Coins must stay 0 and not become
    // 999, so one bad part has to hold back the others too.
    state["BattlePassData"] = nullptr;
    struct Case {
        std::string name;
        std::optional<Fault> fault;
    } cases[] = {{"malformed", Fault::Malformed}, {"null", Fault::NullBody}, {"no battle pass", std::nullopt}};
    for (const auto& c : cases) {
        server->SetState("u1", state);
        if (c.fault) server->Inject(GameServer::SyncPath, *c.fault);
        auto exchange = dataSync->UpdateSavesAsync({});
        ASSERT_TRUE(WaitFor(*pump, exchange));
        EXPECT_TRUE(exchange.IsFaulted()) << c.name;
        EXPECT_EQ(userSave->Data().coinsAmount.Value(), 0) << c.name;
    }
}

}  // namespace
}  // namespace carrom::testing
