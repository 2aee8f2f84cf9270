/*
 * Drives the daily reward service against a fixed clock and checks both its memory and what it
 * leaves on disk. SetUp pins the clock and Configure builds a service with a given cycle over a
 * save file that outlives it, so a test can change the cycle under an existing calendar. The tests
 * then record days with Update, pay them with Collect and read the outcome from GetRewards or the
 * stored file. The collection tests also fix the order of the writes, player before calendar, and
 * what a restart makes of a stop between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/save/local/FileIOHelper.h"
#include "season/daily/DailyRewardService.h"
#include "tests/foundation/WritePoints.h"
#include "tests/season/SeasonTestSupport.h"

namespace carrom {
namespace {

using eng::DateTime;
using eng::TimeSpan;
using testing::WritePoints;

class DailyRewardServiceTest : public testing::SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // 20:00 UTC is already the next day at +5:30.
        run->clock->SetUtcNow(DateTime::FromCivil(2024, 3, 1, 20, 0, 0, 0, eng::DateTimeKind::Utc));
        // 20:00 plus 5:30 is 01:30 on March 2, so Update() without a date records day 2 although
        // the UTC date is still March 1.
        run->clock->SetLocalOffset(TimeSpan::FromParts(0, 5, 30, 0, 0));
        Configure({{100, 0}, {0, 3}, {200, 1}, {250, 0}, {300, 0}, {400, 0}, {500, 5}});
    }
    // Each entry is coins, then gems. A test may call this again: the new service gets the same
    // file object, so the days already recorded meet the new cycle.
    void Configure(std::vector<DailyReward> cycle) {
        GlobalConfig config;
        config.DailyRewards = std::move(cycle);
        remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", config);
        service = std::make_unique<DailyRewardService>(file, remote);
    }
    DateTime Day(int day) { return DateTime::FromCivil(2024, 3, day, 0, 0, 0, 0, eng::DateTimeKind::Local); }
    // The calendar's days of the month, as saved.
    std::vector<int> StoredDays() {
        // Read afresh from disk and not from the file member, so a day recorded in memory but not
        // saved would be missing from the result.
        DailyRewardData stored;
        FileIOHelper::Load("DailyRewardData", stored);
        std::vector<int> days;
        // March 1 counts as 1, so February 29 comes out as 0 and February 28 as -1.
        for (const auto& d : stored.Rewards) days.push_back(static_cast<int>((d.Date() - Day(1)).TotalDays()) + 1);
        return days;
    }

    std::shared_ptr<DailyRewardSaveFile> file = std::make_shared<DailyRewardSaveFile>();
    std::shared_ptr<UserSaveFile> user = std::make_shared<UserSaveFile>();
    std::shared_ptr<RemoteGlobalConfig> remote;
    std::unique_ptr<DailyRewardService> service;
};

TEST_F(DailyRewardServiceTest, TodayIsTheLocalDateAndASecondVisitAddsNothing) {
    EXPECT_TRUE(service->IsIndicatorOn()) << "an empty calendar waits";
    service->Update();
    EXPECT_EQ(StoredDays(), std::vector<int>{2});
    // 01:30 becomes 04:30 on the same local day, so the second visit finds day 2 already in place.
    run->clock->Advance(TimeSpan::FromHours(3));
    service->Update();
    EXPECT_EQ(StoredDays(), std::vector<int>{2});
    EXPECT_TRUE(file->Data().Rewards[0].Activated);
    EXPECT_FALSE(file->Data().Rewards[0].Collected);
}

// A day is appended when it directly follows the last one and the cycle has room. After {1, 2, 3},
// day 5 skips one and leaves {5}; after {5, 6}, day 4 lies in the past and leaves {4}; days 4 to
// 10 fill all seven cells, so day 11 opens a new calendar.
TEST_F(DailyRewardServiceTest, ConsecutiveDaysGoOnAndAGapADateBackOrAFullCycleStartAgain) {
    struct Step {
        int day;
        std::vector<int> calendar;
    } steps[] = {
        {1, {1}},
        {2, {1, 2}},
        {3, {1, 2, 3}},
        {5, {5}},
        {6, {5, 6}},
        {4, {4}},
        {5, {4, 5}},
        {6, {4, 5, 6}},
        {7, {4, 5, 6, 7}},
        {8, {4, 5, 6, 7, 8}},
        {9, {4, 5, 6, 7, 8, 9}},
        {10, {4, 5, 6, 7, 8, 9, 10}},
        {11, {11}},
    };
    for (const Step& s : steps) {
        service->Update(Day(s.day));
        EXPECT_EQ(StoredDays(), s.calendar) << "day " << s.day;
    }
    EXPECT_EQ(file->Data().Rewards[0].Reward.Coins, 100) << "day 1 of the cycle again";
}

TEST_F(DailyRewardServiceTest, TheScreenShowsTheWholeCycleWithDatedPlaceholdersThatAreNotSaved) {
    // Three recorded days leave four of the seven cells to placeholders, dated March 4 to 7 and
    // not activated.
    for (int day = 1; day <= 3; ++day) service->Update(Day(day));
    const auto cells = service->GetRewards();
    ASSERT_EQ(cells.size(), 7u);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Day() makes a local date; taking over the cell's own kind keeps a difference in kind
        // alone from failing the comparison.
        EXPECT_EQ(cells[i].Date(), Day(static_cast<int>(i) + 1).WithKind(cells[i].Date().Kind())) << i;
        EXPECT_EQ(cells[i].Activated, i < 3) << i;
        EXPECT_FALSE(cells[i].Collected);
    }
    EXPECT_EQ(cells[6].Reward.Gems, 5);
    EXPECT_EQ(StoredDays().size(), 3u);
}

TEST_F(DailyRewardServiceTest, ADayPaysOnceInItsOneCurrency) {
    service->Update(Day(1));
    service->Update(Day(2));
    auto first = service->Collect(0, *user);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, CurrencyType::Coins);
    EXPECT_EQ(first->value, 100);
    EXPECT_FALSE(service->Collect(0, *user)) << "collected already";
    EXPECT_TRUE(service->IsIndicatorOn()) << "day 2 still waits";
    auto second = service->Collect(1, *user);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->type, CurrencyType::Gems) << "no coins: gems";
    EXPECT_EQ(second->value, 3);
    // Two days are recorded, so index 2 is a cell on the screen but has no saved day behind it.
    EXPECT_FALSE(service->Collect(2, *user)) << "a placeholder pays nothing";
    EXPECT_FALSE(service->Collect(-1, *user));
    EXPECT_FALSE(service->IsIndicatorOn());

    DailyRewardData stored;
    FileIOHelper::Load("DailyRewardData", stored);
    EXPECT_TRUE(stored.Rewards[0].Collected && stored.Rewards[1].Collected);
    EXPECT_EQ(DailyRewardService::RewardOf({200, 1}).type, CurrencyType::Coins) << "coins only, whatever the gems";
    UserSaveFile saved;
    saved.Load();
    EXPECT_EQ(saved.Data().coinsAmount.Value(), 100) << "each reward is saved in the player's file";
    EXPECT_EQ(saved.Data().gemsAmount.Value(), 3);
}

// The reward and the day are two files. Killed right after each write of the collection, the next start
// pays the day once in all: either the day is still there to collect, or it is collected and paid.
TEST_F(DailyRewardServiceTest, ADayKilledAtAnyWriteOfItsCollectionIsPaidOnce) {
    service->Update(Day(1));
    WritePoints points;
    points.Mark();
    ASSERT_TRUE(service->Collect(0, *user));
    ASSERT_EQ(points.Written(), (std::vector<std::string>{"UserData", "DailyRewardData"}));
    // The loop reads Count() at each pass and the restarted objects save again, so the recording
    // has to end before it.
    points.Freeze();
    // With two writes k runs from -1 to 1: at -1 nothing is written, at 0 the coins are saved but
    // the day is still open, at 1 both are saved.
    for (int k = -1; k < static_cast<int>(points.Count()); ++k) {
        SCOPED_TRACE("killed after write " + std::to_string(k + 1));
        points.Restore(k);
        auto daily = std::make_shared<DailyRewardSaveFile>();
        daily->Load();
        auto player = std::make_shared<UserSaveFile>();
        player->Load();
        // Has to run before the collection below: at k = 0 the stored player already owns the 100
        // coins, and the still open day would otherwise pay a second 100.
        DailyRewardService::Settle(*daily, *player);
        DailyRewardService again(daily, remote);
        again.Collect(0, *player);
        EXPECT_EQ(player->Balance(CurrencyType::Coins), 100);
        UserSaveFile saved;
        saved.Load();
        EXPECT_EQ(saved.Data().coinsAmount.Value(), 100);
        EXPECT_TRUE(daily->Data().Rewards[0].Collected);
        EXPECT_FALSE(again.Collect(0, *player)) << "and never again";
    }
}

// A calendar saved before the days were numbered pays its days once too.
TEST_F(DailyRewardServiceTest, ADayOfAnOlderFileIsNumberedBeforeItPays) {
    service->Update(Day(1));
    // 0 stands for a day that has no number yet.
    file->Data().Rewards[0].Number = 0;
    file->Save();
    WritePoints points;
    points.Mark();
    ASSERT_TRUE(service->Collect(0, *user));
    // The extra first write stores the number before the coins go out, so a stop after the payment
    // finds the day already numbered.
    EXPECT_EQ(points.Written(), (std::vector<std::string>{"DailyRewardData", "UserData", "DailyRewardData"}));
    EXPECT_NE(file->Data().Rewards[0].Number, 0);
    EXPECT_EQ(user->Balance(CurrencyType::Coins), 100);
}

TEST_F(DailyRewardServiceTest, EmulatedDaysEndTodayNoneCollected) {
    service->Update(Day(1));
    service->Collect(0, *user);
    service->Emulate(5);
    // Today is March 2, so five days ending there begin on February 27, which counts as -2. The
    // day collected above is replaced along with the rest.
    EXPECT_EQ(StoredDays(), (std::vector<int>{-2, -1, 0, 1, 2}));
    for (const auto& day : file->Data().Rewards) EXPECT_TRUE(day.Activated && !day.Collected);
}

TEST_F(DailyRewardServiceTest, AnEmptyOrShortenedCycleNeverReadsPastItsEnd) {
    for (int day = 1; day <= 5; ++day) service->Update(Day(day));
    Configure({{100, 0}, {150, 0}});
    service->Update(Day(6));
    EXPECT_EQ(StoredDays(), std::vector<int>{6}) << "a cycle shorter than the calendar starts again";
    EXPECT_EQ(service->GetRewards().size(), 2u);
    // Without any reward a visit empties the calendar instead of recording a day that has nothing
    // to pay.
    Configure({});
    service->Update(Day(7));
    EXPECT_TRUE(file->Data().Rewards.empty());
    EXPECT_TRUE(service->GetRewards().empty());
}

}  // namespace
}  // namespace carrom
