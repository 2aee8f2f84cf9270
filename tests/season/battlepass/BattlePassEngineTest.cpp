/*
 * Drives the season engine through bus messages, direct calls and a clock the test moves, then
 * checks both what the engine answers and what reached the disk. The base fixture keeps the bus,
 * the save file and the fake ads while Make replaces the engine over them, so a test can change
 * the configuration halfway. The claim fixture adds the player's file and rebuilds everything from
 * disk, which stands for a new start of the game. Stage and reward numbers count from 0, and -1
 * means that no stage is reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FramePump.h"
#include "foundation/save/local/FileIOHelper.h"
#include "chests/luckyshot/UpdateLuckyShotMessage.h"
#include "season/battlepass/BattlePassEngine.h"
#include "tests/foundation/WritePoints.h"
#include "tests/season/SeasonTestSupport.h"

namespace carrom {
namespace {

using eng::TimeSpan;

// Reward amounts grow with their place: MakeStage(10, 2, 1) gives 10 and 20 coins on the free
// track and 1 gem on the premium track, so an amount tells which reward was returned.
Stage MakeStage(int points, int freeRewards = 1, int premiumRewards = 1) {
    Stage stage;
    stage.PointsToUnlock = points;
    for (int i = 0; i < freeRewards; ++i) stage.FreeRewards.push_back({"Coins", 10 * (i + 1), "", ""});
    for (int i = 0; i < premiumRewards; ++i) stage.PremiumRewards.push_back({"Gems", i + 1, "", ""});
    return stage;
}

// Spring lasts 10 days with thresholds 0, 10 and 200; Summer lasts 20 days with 0 and 100. The
// uneven reward counts in Spring's first two stages exercise the padding of the collected flags.
GlobalConfig TestConfig() {
    GlobalConfig config;
    BattlePassConfig& pass = config.BattlePassConfig;
    pass.PointsForAd = 5;
    pass.Seasons = {Season{"Spring", 10, {MakeStage(0, 1, 2), MakeStage(10, 2, 1), MakeStage(200)}},
                    Season{"Summer", 20, {MakeStage(0), MakeStage(100)}}};
    return config;
}

class BattlePassEngineTest : public testing::SeasonTest {
protected:
    // Runs before the base fixture takes down the pump and the run, so the engine never outlives
    // them.
    void Release() override { engine.reset(); }

    // The old engine goes first, so that two engines never listen on one bus and write one save
    // file. The save file is kept, so a new engine carries on from its data. The returned
    // reference is good until the next Make or the release.
    BattlePassEngine& Make(GlobalConfig config = TestConfig()) {
        engine.reset();
        remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", std::move(config));
        engine = std::make_shared<BattlePassEngine>(bus, file, remote, ads);
        return *engine;
    }
    // Reads the file from disk into a fresh object, so a change that was made in memory but not
    // saved shows up as a difference from file->Data().
    BattlePassData Stored() {
        BattlePassData stored;
        FileIOHelper::Load("BattlePassData", stored);
        return stored;
    }
    // The message is handled within Post, so a test can check the result on the next line without
    // pumping a frame.
    void Points(int amount, bool instant = true) { bus->Post(AddSeasonPointsMessage(amount, instant)); }

    // These members are built with the fixture object, before SetUp starts the run.
    std::shared_ptr<GlobalEventBus> bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<testing::FakeRewardAds> ads = std::make_shared<testing::FakeRewardAds>();
    std::shared_ptr<BattlePassSaveFile> file = std::make_shared<BattlePassSaveFile>();
    std::shared_ptr<RemoteGlobalConfig> remote;
    std::shared_ptr<BattlePassEngine> engine;
};

TEST_F(BattlePassEngineTest, TheFirstRunStartsTheFirstSeasonWithOneRecordPerStage) {
    Make();
    const BattlePassData stored = Stored();
    EXPECT_EQ(stored.CurrentSeason, "Spring");
    EXPECT_EQ(stored.SeasonPoints.Value(), 0);
    EXPECT_EQ(stored.CurrentStage.Value(), 0);
    EXPECT_FALSE(stored.ownsBattlePass.Value());
    ASSERT_EQ(stored.StageSaves.size(), 3u);
    // Both tracks of a stage get as many flags as the longer one has rewards, and a place without
    // a reward starts as collected so that it never counts as open. Stage 0 has one free and two
    // premium rewards, hence {false, true} and {false, false}.
    EXPECT_EQ(stored.StageSaves[0].FreeRewardsCollected, (std::vector<bool>{false, true}));
    EXPECT_EQ(stored.StageSaves[0].PremiumRewardsCollected, (std::vector<bool>{false, false}));
    EXPECT_EQ(stored.StageSaves[1].FreeRewardsCollected, (std::vector<bool>{false, false}));
    EXPECT_EQ(stored.StageSaves[1].PremiumRewardsCollected, (std::vector<bool>{false, true}));
    // The end is counted from the moment the season starts; the fake clock has not moved since, so
    // the times match exactly.
    EXPECT_EQ(file->Data().SeasonEnd.Value(), run->clock->UtcNow() + TimeSpan::FromDays(10));
}

TEST_F(BattlePassEngineTest, PointsAreBoundedAndTheUnlockedStageFollowsThemAnnouncedOnce) {
    auto& pass = Make();
    std::vector<int> announced;
    auto watch = pass.UnlockedLevelChange.Subscribe([&](int stage) { announced.push_back(stage); });
    struct Case {
        // The additions run on from each other: 9 + 1 reaches the threshold of 10, 10 + 240 is cut
        // to the last threshold of 200, and 200 - 500 stops at 0.
        int add, points, unlocked;
    } cases[] = {{9, 9, 0}, {1, 10, 1}, {240, 200, 2}, {-500, 0, 0}};
    for (const Case& c : cases) {
        Points(c.add);
        EXPECT_EQ(Stored().SeasonPoints.Value(), c.points) << c.add;
        EXPECT_EQ(pass.UnlockedLevel(), c.unlocked) << c.add;
        EXPECT_EQ(pass.UnlockedLevel(), c.unlocked);
    }
    // The first addition leaves the stage at 0 and announces nothing; the fall from 2 to 0 is
    // announced like a rise.
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(pass.IsTopLevel());
    // The engine outlives this test body, so the subscription has to end before the vector it
    // writes to goes.
    watch.Dispose();
}

TEST_F(BattlePassEngineTest, AnimatedPointsCountUpEveryAdditionInFullAndTheFileHoldsTheEndTotal) {
    auto& pass = Make();
    std::vector<int> seen;
    auto watch = pass.SeasonPoints().SubscribeToChanges([&](const int& v) { seen.push_back(v); });
    Points(50, false);
    EXPECT_EQ(Stored().SeasonPoints.Value(), 50) << "a quit during the count-up loses nothing";
    EXPECT_EQ(pass.SeasonPoints().Value(), 0);
    pump->Seconds(0.5);
    const int halfway = pass.SeasonPoints().Value();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 50);
    // Added while the first count-up is still running: the new total is 50 + 30 from the stored
    // value, not from the lower value shown at that moment.
    Points(30, false);
    EXPECT_EQ(Stored().SeasonPoints.Value(), 80);
    pump->Seconds(3);
    EXPECT_EQ(pass.SeasonPoints().Value(), 80) << "both additions counted";
    EXPECT_EQ(Stored().SeasonPoints.Value(), 80);
    EXPECT_GT(seen.size(), 10u) << "watchers see the totals in between";

    // The animated flag makes no difference when points go down: 80 - 30 is both shown and stored
    // without a frame passing.
    Points(-30, false);
    EXPECT_EQ(pass.SeasonPoints().Value(), 50) << "a lowering is applied at once";
    EXPECT_EQ(Stored().SeasonPoints.Value(), 50);
    watch.Dispose();
}

TEST_F(BattlePassEngineTest, RewardsAreClaimableUpToTheShownStageAndBuyingThePassOpensThePremiumTrack) {
    auto& pass = Make();
    int changes = 0;
    auto watch = pass.RewardsChange.Subscribe([&] { ++changes; });
    Points(10);
    bool available = false, collected = false;
    // The reward comes back even while it can't be claimed; whether it can, and whether it was
    // taken, is told through the last two arguments.
    const StageReward* reward = pass.GetStageReward(1, 0, true, available, collected);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Amount, 10);
    EXPECT_FALSE(available) << "reached, but the screen has not shown the unlock";
    EXPECT_TRUE(pass.HasAvailableRewards());
    EXPECT_TRUE(pass.HasLevelsToUnlock());

    // Moves the shown stage on from 0 to 1 and saves it. Claiming follows this number, not the
    // points, so the rewards of a reached stage stay shut until this call.
    pass.UpdateCurrentLevel();
    EXPECT_EQ(Stored().CurrentStage.Value(), 1);
    EXPECT_FALSE(pass.HasLevelsToUnlock());
    pass.GetStageReward(1, 0, true, available, collected);
    EXPECT_TRUE(available);
    EXPECT_FALSE(collected);
    pass.GetStageReward(0, 0, false, available, collected);
    EXPECT_FALSE(available) << "premium needs the pass";

    // These are all the free rewards of stages 0 and 1. Stage 2 is not reached and the premium
    // track is shut, so nothing is left to claim.
    for (auto [level, order] : {std::pair{0, 0}, {1, 0}, {1, 1}}) pass.CollectReward(level, order, true);
    EXPECT_EQ(Stored().StageSaves[1].FreeRewardsCollected, (std::vector<bool>{true, true}));
    EXPECT_FALSE(pass.HasAvailableRewards());

    // Lets notices still waiting from the claims go out before the counter is cleared; otherwise
    // they would be counted with the purchase.
    pump->Frame();
    changes = 0;
    file->Data().ownsBattlePass.SetValue(true);
    pump->Frame();
    EXPECT_EQ(changes, 1) << "told in the next frame";
    pass.GetStageReward(0, 1, false, available, collected);
    EXPECT_TRUE(available);
    EXPECT_TRUE(pass.HasAvailableRewards());
    std::vector<StageReward> open, closed;
    // Stages 0 and 1 are reached and hold 2 + 1 premium rewards; the single one of stage 2 stays
    // closed.
    pass.GetPremiumRewards(open, closed);
    EXPECT_EQ(open.size(), 3u);
    EXPECT_EQ(closed.size(), 1u);
    watch.Dispose();
}

TEST_F(BattlePassEngineTest, AnOverSeasonRollsOneStepOnOnlyWhenAskedAndTheCycleStartsAgain) {
    auto& pass = Make();
    Points(40);
    // 35 days is past Spring's 10 and would be past Summer's 20 as well if Summer had begun when
    // Spring ended.
    run->clock->Advance(TimeSpan::FromDays(35));
    Points(5);
    EXPECT_EQ(Stored().SeasonPoints.Value(), 45) << "points after the end still count for the old season";
    // With true, a season that is over stays in place; the calls with false let it roll over.
    pass.SetUpSeason(true);
    EXPECT_EQ(pass.SeasonTitle(), "Spring");

    TimeSpan endsIn;
    bool waiting = true;
    EXPECT_EQ(pass.GetSeasonTitle(endsIn, waiting, false), "Summer") << "one step, however long ago";
    // The new season gets its full length from the moment of the roll-over, so the days missed in
    // between are not taken off.
    EXPECT_EQ(endsIn, TimeSpan::FromDays(20));
    EXPECT_EQ(Stored().SeasonPoints.Value(), 0);
    EXPECT_EQ(Stored().StageSaves.size(), 2u);

    run->clock->Advance(TimeSpan::FromDays(21));
    pass.SetUpSeason(false);
    EXPECT_EQ(Stored().CurrentSeason, "Spring") << "after the last season, the first";
}

TEST_F(BattlePassEngineTest, TheFollowUpOffersExtraPointsOnlyWhenAVideoIsReadyAndTheyStayBelowTheNextStage) {
    GlobalConfig config = TestConfig();
    // Lowered from 200 to 100, so the edge of the offer lies at 95: a video pays 5 points, and 94
    // + 5 = 99 stays below the stage while 95 + 5 = 100 would reach it.
    config.BattlePassConfig.Seasons[0].Stages[2].PointsToUnlock = 100;
    Make(config);
    struct Case {
        int points;
        bool ad, owned;
        RewardFollowUp expected;
    } cases[] = {
        {95, true, true, RewardFollowUp::None},
        {94, true, true, RewardFollowUp::ExtraPoints},
        {94, false, true, RewardFollowUp::None},
        {94, false, false, RewardFollowUp::PremiumPurchase},
        {100, true, true, RewardFollowUp::None},
        {100, true, false, RewardFollowUp::PremiumPurchase},
        {95, true, false, RewardFollowUp::PremiumPurchase},
    };
    for (const Case& c : cases) {
        // Written straight into the save data, past the bus, so each case starts from exact
        // values; the engine reads them when asked.
        file->Data().SeasonPoints.SetValue(c.points);
        file->Data().ownsBattlePass.SetValue(c.owned);
        ads->available = c.ad;
        EXPECT_EQ(engine->GetFollowUp(), c.expected) << c.points << " " << c.ad << " " << c.owned;
    }
    // Here both offers hold, as 50 + 5 is below 100 and the pass is not owned, and the engine
    // draws between them. With 64 draws, one of two even choices would be missing about once in
    // 2^63 runs.
    file->Data().SeasonPoints.SetValue(50);
    file->Data().ownsBattlePass.SetValue(false);
    ads->available = true;
    std::set<RewardFollowUp> drawn;
    for (int i = 0; i < 64; ++i) drawn.insert(engine->GetFollowUp());
    EXPECT_EQ(drawn, (std::set<RewardFollowUp>{RewardFollowUp::ExtraPoints, RewardFollowUp::PremiumPurchase}));
}

TEST_F(BattlePassEngineTest, AnUnknownOrEmptySeasonDropsPointsAndBrokenStagesNeverIndexOutside) {
    Make();
    // No configured season has this name, so there are no stages to bound the points or to index;
    // queries have to answer with -1, false or null.
    file->Data().CurrentSeason = "Gone";
    Points(50);
    EXPECT_EQ(file->Data().SeasonPoints.Value(), 0) << "dropped";
    EXPECT_EQ(engine->UnlockedLevel(), -1);
    EXPECT_FALSE(engine->HasAvailableRewards());
    EXPECT_FALSE(engine->IsTopLevel());
    bool available = false, collected = false;
    EXPECT_EQ(engine->GetStageReward(0, 0, true, available, collected), nullptr);
    // True keeps a season that is merely over, but one that can't be found is replaced by the
    // first all the same.
    engine->SetUpSeason(true);
    EXPECT_EQ(Stored().CurrentSeason, "Spring") << "a missing season starts the cycle afresh";

    GlobalConfig odd;
    odd.BattlePassConfig.Seasons = {Season{"Odd", 5, {MakeStage(30)}}, Season{"Empty", 5, {}}};
    // An empty name makes the new engine begin with the first season of the new configuration.
    file->Data().CurrentSeason.clear();
    auto& pass = Make(odd);
    EXPECT_EQ(pass.UnlockedLevel(), -1) << "below a first threshold above 0, no stage is reached";
    EXPECT_TRUE(pass.HasSpaceForExtraPoints()) << "the first stage is the next one";
    Points(500);
    // The season's one stage is both first and last, so reaching it leaves no next stage for extra
    // points to stay below.
    EXPECT_EQ(pass.UnlockedLevel(), 0);
    EXPECT_TRUE(pass.IsTopLevel());
    EXPECT_FALSE(pass.HasSpaceForExtraPoints());
    std::vector<StageReward> open, closed;
    pass.GetPremiumRewards(open, closed);
    // The pass is not owned here, so open means that the stage is reached, not that the reward can
    // be claimed.
    EXPECT_EQ(open.size(), 1u);

    // A season without stages has no last threshold to cap points at, so they are dropped as for
    // an unknown season.
    file->SetupSeason(odd.BattlePassConfig.Seasons[1]);
    EXPECT_TRUE(Stored().StageSaves.empty());
    Points(5);
    EXPECT_EQ(file->Data().SeasonPoints.Value(), 0);
    EXPECT_EQ(pass.UnlockedLevel(), -1);
}

}  // namespace
}  // namespace carrom

namespace carrom {
namespace {

// A season whose rewards are of every kind the player's file takes.
GlobalConfig KindsConfig() {
    GlobalConfig config;
    Stage stage;
    // Threshold 0 makes the four rewards claimable with no points earned. The second stage gives
    // the season a stage 1, which the out-of-range test needs.
    stage.PointsToUnlock = 0;
    stage.FreeRewards = {{"Coins", 250, "", ""}, {"Avatar", 0, "AvatarSeason", ""}};
    stage.PremiumRewards = {{"Gems", 7, "", ""}, {"LuckyShot", 3, "", ""}};
    config.BattlePassConfig.Seasons = {Season{"Autumn", 10, {stage, MakeStage(50)}}};
    return config;
}

class BattlePassClaimTest : public BattlePassEngineTest {
protected:
    // The engine was handed the player's file, so it is released first.
    void Release() override {
        BattlePassEngineTest::Release();
        user.reset();
    }
    // A start of the game over the stored files: the battle pass takes what the player's file holds.
    void Start() {
        // Nothing may be carried over in memory: the engine goes, both files are read anew from
        // disk, and then the engine is built, since it looks at the stored season as it starts.
        engine.reset();
        file = std::make_shared<BattlePassSaveFile>();
        file->Load();
        user = std::make_shared<UserSaveFile>();
        user->Load();
        Make(KindsConfig());
        // From here the engine can see the player's file, so a claim key saved there without its
        // battle pass entry can now be taken over.
        engine->SetUserSaveFile(user);
    }
    // Ignores whether the reward is available, and answers false when the engine finds no such
    // reward.
    bool Collected(int level, int order, bool isFree) {
        bool available = false, collected = false;
        engine->GetStageReward(level, order, isFree, available, collected);
        return collected;
    }

    std::shared_ptr<UserSaveFile> user;
};

// Each kind is given with its claim: the player's file takes it with the claim's key in one write, then
// the battle pass takes the claim. Killed right after either write, the next start has given it once.
TEST_F(BattlePassClaimTest, ARewardIsSavedWithItsClaimAndAKillAtAnyWriteGivesItOnce) {
    Start();
    // Saved to disk because each Start in the loop reads the file again; a pass held in memory
    // alone would be lost and the premium claims refused.
    file->Data().ownsBattlePass.SetValue(true);
    file->Save();
    struct Claim {
        int order;
        bool isFree;
        const char* kind;
    } claims[] = {{0, true, "coins"}, {1, true, "avatar"}, {0, false, "gems"}, {1, false, "lucky shots"}};
    const int coins = user->Balance(CurrencyType::Coins), gems = user->Balance(CurrencyType::Gems);
    const int shots = user->Data().premiumShotsAmount;
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.kind);
        testing::WritePoints points;
        points.Mark();
        ASSERT_TRUE(engine->ClaimReward(0, claim.order, claim.isFree));
        EXPECT_FALSE(engine->ClaimReward(0, claim.order, claim.isFree)) << "claimed";
        // The order matters: were the battle pass written first, a kill between the two writes
        // would leave the reward marked as taken but never given.
        ASSERT_EQ(points.Written(), (std::vector<std::string>{"UserData", "BattlePassData"}));
        points.Freeze();
    // -1 is the state before the claim, 0 after UserData and 1 after both files. The count is cast
    // to int because -1 compared with an unsigned count would turn huge and the loop would not
    // run.
    for (int k = -1; k < static_cast<int>(points.Count()); ++k) {
            SCOPED_TRACE("killed after write " + std::to_string(k + 1));
            points.Restore(k);
            Start();
            if (k < 0) {
                EXPECT_FALSE(Collected(0, claim.order, claim.isFree)) << "nothing happened yet";
            }
            if (k >= 0) {
                EXPECT_TRUE(Collected(0, claim.order, claim.isFree)) << "the claim follows its reward";
            }
            // From the state before the claim this gives the reward; in the later states it is
            // already collected. Either way the claim has to stand afterwards.
            engine->ClaimReward(0, claim.order, claim.isFree);
            EXPECT_TRUE(Collected(0, claim.order, claim.isFree));
        }
        // Goes back to the files as the first claim left them, dropping what the loop did, so the
        // next kind starts with this reward given once.
        points.Restore(static_cast<int>(points.Count()) - 1);
        Start();
    }
    EXPECT_EQ(user->Balance(CurrencyType::Coins), coins + 250);
    EXPECT_EQ(user->Balance(CurrencyType::Gems), gems + 7);
    EXPECT_EQ(user->Data().premiumShotsAmount, shots + 3);
    UserSaveFile stored;
    stored.Load();
    EXPECT_TRUE(stored.GetAvatarData("AvatarSeason").IsAvailable) << "the avatar is saved at once";
    EXPECT_EQ(stored.Data().coinsAmount.Value(), coins + 250);
}

// Lucky shots claimed tell the lucky-shot button once; a chest is not claimed by the engine.
TEST_F(BattlePassClaimTest, LuckyShotsTellTheButtonAndAChestIsNotClaimedHere) {
    Start();
    file->Data().ownsBattlePass.SetValue(true);
    int told = 0;
    auto token = bus->Subscribe<UpdateLuckyShotMessage>([&](const UpdateLuckyShotMessage&) { ++told; });
    // Order 1 on the premium track is the lucky-shot reward; the message is posted within the
    // call, so the count can be checked at once.
    ASSERT_TRUE(engine->ClaimReward(0, 1, false));
    EXPECT_EQ(told, 1);
    bus->Unsubscribe<UpdateLuckyShotMessage>(token);
    GlobalConfig config = KindsConfig();
    config.BattlePassConfig.Seasons[0].Stages[0].FreeRewards[0] = {"Chest", 0, "Gold", "Rookie"};
    Make(config);
    // Make builds an engine that knows no player's file, so it has to be handed over again.
    engine->SetUserSaveFile(user);
    // Refused without being marked as collected, so the chest stays open for whoever gives it.
    EXPECT_FALSE(engine->ClaimReward(0, 0, true));
    EXPECT_FALSE(Collected(0, 0, true));
}

// A damaged file's stage number, below zero or past the season's stages, is read within them.
TEST_F(BattlePassClaimTest, AStoredStageOutOfRangeIsReadWithinTheSeason) {
    Start();
    // The season has stages 0 and 1, so -5 reads as 0 and 9 as 1. With no points the reached stage
    // is 0, and neither reading lies below it.
    for (int stored : {-5, 9}) {
        file->Data().CurrentStage.SetValue(stored);
        file->Save();
        Start();
        EXPECT_EQ(engine->CurrentLevel(), stored < 0 ? 0 : 1) << stored;
        EXPECT_FALSE(engine->HasLevelsToUnlock()) << stored;
    }
    file->Data().CurrentStage.SetValue(-5);
    engine->UpdateCurrentLevel();
    // The step starts from the corrected 0, giving 1; counting from the raw value would have
    // stored -4.
    EXPECT_EQ(Stored().CurrentStage.Value(), 1) << "one stage on from the stage read";
}

// The pass is not sold once the season has ended; one paid after the end (a purchase that completed
// across it) is the next season's, and the roll-over gives it.
TEST_F(BattlePassClaimTest, APassPaidAfterTheSeasonEndedIsTheNextSeasons) {
    GlobalConfig config = KindsConfig();
    config.BattlePassConfig.Seasons.push_back(Season{"Winter", 10, {MakeStage(0)}});
    Make(config);
    EXPECT_TRUE(engine->SellsPremium());
    // One day past Autumn's 10, with the season not rolled over yet.
    run->clock->Advance(TimeSpan::FromDays(11));
    EXPECT_FALSE(engine->SellsPremium()) << "ended: not sold";
    ASSERT_TRUE(BattlePassSaveFile::GrantPremiumPass(*file));
    EXPECT_FALSE(engine->OwnsBattlePass()) << "not the ended season's";
    EXPECT_TRUE(Stored().PremiumForNextSeason);
    // The roll-over turns the stored promise into ownership and clears it, so that it can't pay
    // for a further season.
    engine->SetUpSeason(false);
    EXPECT_EQ(engine->SeasonTitle(), "Winter");
    EXPECT_TRUE(engine->OwnsBattlePass()) << "the next season's";
    EXPECT_TRUE(Stored().ownsBattlePass.Value());
    EXPECT_FALSE(Stored().PremiumForNextSeason);
    EXPECT_FALSE(engine->SellsPremium());
    // Winter also lasts 10 days; this time no purchase was kept for the season after it.
    run->clock->Advance(TimeSpan::FromDays(11));
    engine->SetUpSeason(false);
    EXPECT_FALSE(engine->OwnsBattlePass()) << "a season's pass ends with its season";
}

}  // namespace
}  // namespace carrom
