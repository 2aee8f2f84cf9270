#include <nlohmann/json.hpp>

#include "foundation/game/PlayerName.h"
#include "tests/server/ServerTestKit.h"

namespace carrom::testing {
namespace {

using Json = nlohmann::ordered_json;
using Fault = GameServer::Fault;

class DataSyncTest : public ServerTest {
protected:
    size_t Uploads() const { return server->Requests(GameServer::SyncPath).size(); }
    void Settle() {
        pump->Frame();
        auto& http = run->engine.Service<eng::HttpClient>();
        WaitUntil(*pump, [&] { return http.InFlight() == 0; });
        pump->Frames(3);
    }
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
    EXPECT_TRUE(body["PlayerData"]["profile"]["uniqueName"].is_null());
    EXPECT_EQ(body["PlayerData"]["freeLuckyShotDate"], "0001-01-01T00:00:00");
    EXPECT_EQ(body["PlayerData"]["freeCoinsDate"], "2026-03-01T13:00:00Z");
    EXPECT_EQ(body["PlayerData"]["itemStatuses"][1]["ItemOrder"], 1);
    EXPECT_EQ(upload.headers.at("Authorization"), *FindHeader(auth->Headers(), "Authorization"));
    EXPECT_EQ(userSave->Data().profile.uniqueName.Value(), "playeru1") << "the default unique name takes the server's";

    struct Step {
        double minutes;
        size_t uploads;
    } steps[] = {{4.9, 1}, {0.1, 1}, {0.1, 2}, {5.0, 2}, {0.2, 3}};
    for (auto [minutes, uploads] : steps) {
        MinutesPass(minutes);
        settingsSave->Save();
        Settle();
        EXPECT_EQ(Uploads(), uploads) << "after " << minutes << " more minutes";
    }
    userSave->Data().profile.uniqueName.SetValue("chosen");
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
    MinutesPass(1);
    userSave->Save();
    Settle();
    EXPECT_EQ(Uploads(), 1u);

    Build(false, 0);
    MinutesPass(60);
    userSave->Save();
    Settle();
    EXPECT_EQ(Uploads(), 1u) << "no uploads on save while the server is off";
}

// A name pulled from the server's copy is cut to the longest a name may be as it arrives.
TEST_F(DataSyncTest, AHugeNameInTheServersCopyArrivesCut) {
    Build(false, 0);
    SignIn();
    Json state = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    state["PlayerData"]["profile"]["name"] = std::string(100'008, 'n');
    server->SetState("u1", state);
    auto exchange = dataSync->UpdateSavesAsync({});
    ASSERT_TRUE(WaitFor(*pump, exchange));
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
    player["itemStatuses"] = Json::parse(R"([{"ItemOrder":1,"Name":"B","Level":2,"Pieces":3},
                                            {"ItemOrder":0,"Name":"A","Level":1,"Pieces":0}])");
    state["Settings"]["music"] = false;
    state["BattlePassData"]["seasonEnd"] = "2030-01-01T00:00:00Z";
    state["BattlePassData"]["battlePassRewards"] = Json::parse(R"([
        {"RewardLevel":0,"FirstFreeCollected":true,"SecondFreeCollected":false,"FirstPremiumCollected":false,"SecondPremiumCollected":true},
        {"RewardLevel":1,"FirstFreeCollected":false,"SecondFreeCollected":false,"FirstPremiumCollected":false,"SecondPremiumCollected":false},
        {"RewardLevel":2,"FirstFreeCollected":false,"SecondFreeCollected":true,"FirstPremiumCollected":false,"SecondPremiumCollected":false}])");
    server->SetState("u1", state);
    int musicNotes = 0;
    auto watch = settingsSave->Data().music.Subscribe([&](bool) { ++musicNotes; });
    GlobalConfig data = config->Data();
    Season season;
    season.Title = state["BattlePassData"]["currentSeason"];
    season.Stages.resize(2);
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
    reread.Load();
    EXPECT_EQ(reread.Data().coinsAmount.Value(), 4321);
}

TEST_F(DataSyncTest, AMalformedOrIncompleteAnswerChangesNothing) {
    Build(false, 0);
    SignIn();
    Json state = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
    state["PlayerData"]["coinsAmount"] = 999;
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
