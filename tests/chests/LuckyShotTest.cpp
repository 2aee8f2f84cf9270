/*
 * Drives the lucky shot's rules and its target without a running game: which prize table a shot
 * uses, when a shot may be taken, what a hit pays and which ring a point falls in. The shots flow
 * through one path: a status is asked for, the shot is spent, and the status that spending
 * returned is handed back with the ring hit to get the prize. Configuration and save are shared
 * with the object under test, so a test changes them directly and sees the effect on the next
 * call. Saved results are read through a second save object, which shows what reached the disk
 * rather than memory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/ZoneCircleView.h"
#include "engine/core/SceneObject.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using eng::TimeSpan;

class LuckyShotTest : public testing::DataFolderTest {
protected:
    // The base set-up must come first because the run is built on the folder it provides.
    // Configuration goes into the already constructed `config`, which `info` has held since
    // construction, so it must be filled in place and not replaced.
    void SetUp() override {
        DataFolderTest::SetUp();
        run = std::make_unique<testing::GameRun>(_dir);
        GlobalConfig data;
        data.LuckyShot.Free = {10, 20, 50};
        data.LuckyShot.Golden = {30, 60, 150};
        data.LuckyShot.GoldenShotsCount = 3;
        data.LuckyShot.GoldenShotsProductId = "golden_shots";
        remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
        config->SetupConfig(*remote);
        config->SetArrangements({"Board0", "Board1", "Board2"});
    }
    // The run goes before the base tear-down, so that it never outlives the folder it was built
    // on.
    void TearDown() override {
        run.reset();
        DataFolderTest::TearDown();
    }

    std::unique_ptr<testing::GameRun> run;
    std::shared_ptr<RemoteGlobalConfig> remote;
    std::shared_ptr<LuckyShotConfig> config = std::make_shared<LuckyShotConfig>();
    std::shared_ptr<UserSaveFile> user = std::make_shared<UserSaveFile>();
    // Declared after `config` and `user` because members are initialized in declaration order and
    // this one takes both.
    LuckyShotInfo info{config, user};
};

TEST_F(LuckyShotTest, TheLastConfiguredNumberPaysTheInnerRingAndTheListStaysAsConfigured) {
    const RewardConfig& free = config->GetRewardConfig(false);
    EXPECT_EQ(free.GetReward(ZoneType::One)->currencyReward.value, 50);
    EXPECT_EQ(free.GetReward(ZoneType::Two)->currencyReward.value, 20);
    EXPECT_EQ(free.GetReward(ZoneType::Three)->currencyReward.value, 10);
    EXPECT_EQ(free.GetReward(ZoneType::One)->currencyReward.type, CurrencyType::Gems);
    EXPECT_FALSE(free.GetReward(ZoneType::None));
    EXPECT_EQ(remote->Data().LuckyShot.Free, (std::vector<int>{10, 20, 50}));
    config->SetupConfig(*remote);  // applied again after a fetch: the same table, not a reversed one
    EXPECT_EQ(config->GetRewardConfig(false).GetReward(ZoneType::One)->currencyReward.value, 50);
    EXPECT_EQ(config->GetRewardConfig(true).GetReward(ZoneType::One)->currencyReward.value, 150);
    EXPECT_EQ(config->ShotProduct().ID(), "golden_shots");
    // Shot numbers count from zero and wrap round the list: 4 % 3 = 1, so the second board.
    EXPECT_EQ(config->GetArrangement(4), "Board1") << "the fifth shot on three boards";
    EXPECT_EQ(LuckyShotConfig().GetArrangement(4), "") << "no boards set: none, no crash";
}

TEST_F(LuckyShotTest, TheFreeShotRefillsOnTheClockSafeDeadlineAndGoldenShotsComeFirst) {
    EXPECT_EQ(info.Status(), LuckyShotStatus::AvailableFree);
    EXPECT_EQ(info.ConsumeShot(), LuckyShotStatus::AvailableFree);
    EXPECT_EQ(info.Status(), LuckyShotStatus::NotAvailable);
    EXPECT_EQ(info.ConsumeShot(), LuckyShotStatus::NotAvailable) << "nothing to spend";
    UserSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().luckyShotsPlayed, 1) << "saved before the replay";
    // Only the wall clock jumps here, by more than the wait, and it is put back before the run's
    // own time advances past 24 hours.
    run->clock->MoveWallClock(TimeSpan::FromHours(30));
    EXPECT_EQ(info.Status(), LuckyShotStatus::NotAvailable) << "turning the clock does not refill it";
    run->clock->MoveWallClock(TimeSpan::FromHours(-30));
    run->clock->Advance(TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(info.Status(), LuckyShotStatus::AvailableFree);

    // The free shot is available again at this point, so the premium status proves precedence and
    // not just a lack of alternatives.
    user->Data().premiumShotsAmount = 2;
    EXPECT_EQ(info.Status(), LuckyShotStatus::AvailablePremium);
    // Addresses are compared: the golden table must be the very object the configuration holds.
    EXPECT_EQ(&info.GetRewardConfig(), &config->GetRewardConfig(true));
    EXPECT_EQ(info.ConsumeShot(), LuckyShotStatus::AvailablePremium);
    EXPECT_EQ(user->Data().premiumShotsAmount, 1);
    EXPECT_EQ(info.Status(), LuckyShotStatus::AvailablePremium) << "the free shot is left for later";
}

TEST_F(LuckyShotTest, AHitPaysItsRingsGemsSavedAtOnceAndAMissPaysNothing) {
    auto status = info.ConsumeShot();
    // The status returned by the spend is passed on, since asking again would now say that no shot
    // is available. It selects the table: ring Two pays 20 on the free one but 60 on the golden
    // one.
    auto reward = info.ApplyResult(status, ZoneType::Two);
    ASSERT_TRUE(reward);
    EXPECT_EQ(user->Balance(CurrencyType::Gems), 20);
    EXPECT_EQ(user->Data().gemsAmount.Value(), 0) << "held back for the reward popup";
    UserSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().gemsAmount.Value(), 20);
    EXPECT_FALSE(info.ApplyResult(status, ZoneType::None));
    EXPECT_EQ(user->Balance(CurrencyType::Gems), 20);
}

TEST_F(LuckyShotTest, RingsAreTestedInOrderWithBothEdgesInside) {
    auto& target = eng::SceneObject::Create("Target");
    std::vector<eng::Ref<ZoneCircleView>> rings;
    // Neighbouring rings share a border, so a point at distance 1 fits both One and Two and the
    // order of the list decides.
    for (auto [zone, min, max] : {std::tuple{ZoneType::One, 0.0f, 1.0f}, std::tuple{ZoneType::Two, 1.0f, 2.0f},
                                  std::tuple{ZoneType::Three, 2.0f, 3.0f}}) {
        auto& ring = eng::SceneObject::Create("Ring", &target).AddComponent<ZoneCircleView>();
        ring.Setup(zone, {min, max});
        rings.emplace_back(ring);
    }
    auto& view = target.AddComponent<TargetView>();
    view.SetCircles(rings);
    // Moving the target off the origin shows that hits are measured from its centre: {6.5, 5, 0}
    // is 1.5 away, in ring Two. Depth counts too, so {5, 5, 2.5} lands in Three.
    target.GetTransform().SetPosition({5, 5, 0});
    struct Case {
        eng::Vec3 at;
        ZoneType zone;
    } cases[] = {{{5, 5, 0}, ZoneType::One},   {{6, 5, 0}, ZoneType::One},      {{6.5f, 5, 0}, ZoneType::Two},
                 {{5, 8, 0}, ZoneType::Three}, {{5, 8.01f, 0}, ZoneType::None}, {{5, 5, 2.5f}, ZoneType::Three}};
    for (auto [at, zone] : cases) {
        auto* hit = view.GetHitZone(at);
        EXPECT_EQ(hit ? hit->ZoneType() : ZoneType::None, zone) << at.x << "," << at.y << "," << at.z;
    }
}

}  // namespace
}  // namespace carrom
