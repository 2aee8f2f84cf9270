/*
 * Checks the exact name and parameter text of the events that CarromAnalytics reports. The fixture
 * fixes the clock and a player's statistics, so that every derived number is known beforehand, and
 * a recorder takes the place of a real analytics receiver. Each test passes a report call to Sent,
 * which runs it, pumps one frame and returns the event that arrived. The common parameters come
 * first in the expected text, followed by those of the event itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/ManualClock.h"
#include "engine/log/LogCapture.h"
#include "foundation/game/CarromAnalytics.h"
#include "tests/foundation/game/AnalyticsRecorder.h"

namespace carrom {
namespace {

using testing::AnalyticsRecorder;

struct CarromAnalyticsFixture : ::testing::Test {
    CarromAnalyticsFixture() {
        // The body runs after all members are built, so the engine exists here; the source must be
        // set before a report asks for the date.
        engine.Service<eng::Clock>().SetSource(clock);
        recorder = AnalyticsRecorder::Attach();
        // The player started four days ago by the local date (only three by UTC), has played 120.5 s in 3 sessions on 2
        // days, started 4 matches and finished 1 classic and 2 freestyle ones.
        stats.totalPlaytime = 100;
        // The reported playtime is the sum of both fields, 100 + 20.5 = 120.5; reporting only the
        // folded total would give 100.
        stats.untrackedPlaytime = 20.5f;
        stats.gameSessions = 3;
        // 2024 is a leap year: from 27 February to 2 March local time is four days, while the UTC
        // date is still 1 March and would give three.
        stats.firstStartDateTicks = eng::DateTime::FromCivil(2024, 2, 27).Ticks();
        stats.daysPlayed = 2;
        stats.gamesStarted = 4;
        stats.carromGamePlayed = 1;
        stats.freestyleGamePlayed = 2;
    }

    // The one event the operation reported, as the modules get it.
    AnalyticsRecorder::Entry Sent(const std::function<void()>& report) {
        // Events of an earlier call are dropped first, so the count of one below covers this
        // report alone. The frame is pumped after the report has returned, which leaves the
        // caller's function time to add parameters to the event.
        recorder->events.clear();
        report();
        pump.Frame();
        EXPECT_EQ(recorder->events.size(), 1u);
        // EXPECT_EQ does not end the function, and front() on an empty list is undefined, so a
        // missing event comes back as a blank entry.
        return recorder->events.empty() ? AnalyticsRecorder::Entry{} : recorder->events.front();
    }

    // 23:30 UTC plus two hours is 01:30 on 2 March, so the local and the UTC date differ.
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>(
        eng::DateTime::FromCivil(2024, 3, 1, 23, 30, 0, 0, eng::DateTimeKind::Utc), eng::TimeSpan::FromHours(2));
    // The engine is declared before the pump that refers to it, and so is built first and
    // destroyed last.
    eng::Engine engine;
    eng::FramePump pump{engine};
    std::shared_ptr<AnalyticsRecorder> recorder;
    UserStats stats;
};

TEST_F(CarromAnalyticsFixture, EveryEventCarriesTheCommonParametersThenItsOwn) {
    const std::string common = "playtime=120.5f session=3 day_num=4 game_day_num=2 total_game_num=4";
    const UserStats& s = stats;
    // The mode index is sent as type plus one, and game_num is the number of finished matches of
    // that mode plus one: mode 0 with 1 finished gives type 1 and game 2, mode 1 with 2 finished
    // gives type 2 and game 3. A loss and a leave both send the stake as a negative score and
    // differ in the result, 0 against 2.
    struct Case {
        std::function<void()> report;
        const char* name;
        const char* own;
    } cases[] = {
        {[&] { CarromAnalytics::ReportStartGame(0, 100, s); }, "action_start", "type=1 game_num=2 bet=100"},
        {[&] { CarromAnalytics::ReportWinGame(1, 200, s); }, "action_end", "type=2 game_num=3 result=1 score=200"},
        {[&] { CarromAnalytics::ReportLooseGame(0, 100, s); }, "action_end", "type=1 game_num=2 result=0 score=-100"},
        {[&] { CarromAnalytics::ReportLeaveGame(1, 500, s); }, "action_end", "type=2 game_num=3 result=2 score=-500"},
        {[&] { CarromAnalytics::ReportPlaytime(15, s); }, "playtime15", ""},
        {[&] { CarromAnalytics::ReportSuccessPurchase("carrom.gems.small", "EUR", 0.99f, "GPA.1", s); }, "purchase",
         "sku=\"carrom.gems.small\" currency=\"EUR\" value=0.99f transaction_id=\"GPA.1\""},
        {[&] { CarromAnalytics::ReportFailedPurchase("carrom.premiumpass", "USD", 4.99f, "", s); }, "invalid_purchase",
         "sku=\"carrom.premiumpass\" currency=\"USD\" value=4.99f transaction_id=\"\""},
        {[&] { CarromAnalytics::ReportInGamePurchase("StrikerOak", CurrencyType::Gems, 60, s); }, "shop_purchase",
         "item_name=\"StrikerOak\" amount=60 currency_type=\"Gems\""},
        {[&] { CarromAnalytics::ReportWinLuckyShot(1, CurrencyData(CurrencyType::Coins, 500), s); }, "lucky_shot_play",
         "result=3 amount=500 currency_type=\"Coins\""},
        {[&] { CarromAnalytics::ReportLooseLuckyShot(s); }, "lucky_shot_play", "result=0"},
        {[&] { CarromAnalytics::ReportMissionComplete("WinGame", s); }, "mission_complete", "result=\"WinGame\""},
        {[&] { CarromAnalytics::ReportMissionReplace("PotPuck", s); }, "mission_replace", "result=\"PotPuck\""},
        {[&] { CarromAnalytics::ReportAdWatched(s); }, "rewarded_ad", ""},
        {[&] { CarromAnalytics::ReportTutorialStep(4, s); }, "tutorial_step_complete", "id=4"},
        {[&] { CarromAnalytics::ReportEarnVirtualCurrency("Chest", CurrencyType::Coins, 250, s); },
         "earn_virtual_currency", "value=250 virtual_currency_name=\"Coins\" source=\"Chest\""},
        {[&] { CarromAnalytics::ReportSpendVirtualCurrency("Conversion_10_Coins", CurrencyType::Gems, 10, s); },
         "spend_virtual_currency", "value=10 virtual_currency_name=\"Gems\" source=\"Conversion_10_Coins\""},
    };
    for (auto& c : cases) {
        auto sent = Sent(c.report);
        EXPECT_EQ(sent.name, c.name);
        std::string own = c.own;
        // An event with no parameters of its own ends right after the common ones, with no
        // trailing space.
        EXPECT_EQ(sent.parameters, own.empty() ? common : common + " " + own) << c.name;
    }
}

TEST_F(CarromAnalyticsFixture, TheFirstMatchOfANewPlayerAndThePlaytimeLogLine) {
    eng::LogCapture log;
    UserStats fresh;
    fresh.gameSessions = 1;
    // A start date equal to the local today gives day 0, so the count of days begins at zero while
    // game_num begins at one.
    fresh.firstStartDateTicks = clock->LocalToday().Ticks();
    auto sent = Sent([&] { CarromAnalytics::ReportStartGame(0, 100, fresh); });
    EXPECT_EQ(sent.parameters,
              "playtime=0f session=1 day_num=0 game_day_num=0 total_game_num=0 type=1 game_num=1 bet=100");

    Sent([&] { CarromAnalytics::ReportPlaytime(5, fresh); });
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Debug, "ReportPlaytime: playtime5"));
}

TEST_F(CarromAnalyticsFixture, ParametersMayStillBeAddedToTheReturnedEventAndADamagedStartDateCountsAsDayZero) {
    // No valid date has a negative tick count. Only day_num falls back to 0; the other common
    // parameters keep their values.
    stats.firstStartDateTicks = -1;
    auto sent = Sent([&] { CarromAnalytics::ReportAdWatched(stats)->AddParam("placement", "WIN_SCREEN"); });
    EXPECT_EQ(sent.parameters,
              "playtime=120.5f session=3 day_num=0 game_day_num=2 total_game_num=4 placement=\"WIN_SCREEN\"");
}

}  // namespace
}  // namespace carrom
