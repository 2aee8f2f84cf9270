/*
 * Checks how duration texts become years, months and days, and how those periods, a purchase date
 * and the trial and renewal flags decide when a subscription ends. Both tests are tables of cases,
 * and the second feeds parsed periods into the subscription.
 */
#include <gtest/gtest.h>

#include "engine/sdk/store/SubscriptionInfo.h"

namespace eng::sdk {
namespace {

TEST(StorePeriod, ReadsTheStoresDurationsAndRefusesTheRest) {
    // All zeros means the text was refused. Weeks turn into days, so P2W1D is 2 * 7 + 1 = 15;
    // P999999M is well formed but too large.
    struct Case {
        const char* text;
        int years, months, days;
    } cases[] = {{"P1M", 0, 1, 0},    {"P1W", 0, 0, 7}, {"P3D", 0, 0, 3}, {"P1Y6M", 1, 6, 0},
                 {"P2W1D", 0, 0, 15}, {"", 0, 0, 0},    {"P", 0, 0, 0},   {"1M", 0, 0, 0},
                 {"PT1H", 0, 0, 0},   {"P1X", 0, 0, 0}, {"P1", 0, 0, 0},  {"P999999M", 0, 0, 0}};
    for (const auto& c : cases) {
        StorePeriod period = StorePeriod::Parse(c.text);
        EXPECT_EQ(period.years, c.years) << c.text;
        EXPECT_EQ(period.months, c.months) << c.text;
        EXPECT_EQ(period.days, c.days) << c.text;
    }
    // The last day of a longer month falls on the last day of a shorter one.
    const StorePeriod month{0, 1, 0}, year{1, 0, 0};
    EXPECT_EQ(month.After(DateTime::FromCivil(2024, 1, 31, 9, 30)), DateTime::FromCivil(2024, 2, 29, 9, 30));
    // A year past 9999 cannot be represented, so the result stops at the largest date instead of
    // overflowing.
    EXPECT_EQ(year.After(DateTime::FromCivil(9999, 1, 1)), DateTime::MaxValue());
}

TEST(SubscriptionInfo, ARenewingSubscriptionRunsToItsPeriodsEndAndAStoppedOneRunsOut) {
    const DateTime bought = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // 45 days after 1 March is 15 April, so one monthly period has ended and a second is running.
    const DateTime later = bought + TimeSpan::FromDays(45);
    struct Case {
        bool renewing, trial;
        const char* period;
        DateTime expiry;
        bool subscribed;
    } cases[] = {
        {true, false, "P1M", DateTime::FromCivil(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc), true},
        {true, true, "P1M", DateTime::FromCivil(2024, 5, 4, 12, 0, 0, 0, DateTimeKind::Utc), true},
        {false, false, "P1M", DateTime::FromCivil(2024, 4, 1, 12, 0, 0, 0, DateTimeKind::Utc), false},
        {false, true, "P1M", bought + TimeSpan::FromDays(3), false},
        {false, false, "", DateTime::MaxValue(), true},
    };
    for (const auto& c : cases) {
        SubscriptionInfo info("vip", c.renewing, bought, c.trial, false, false, "");
        // The second period is the trial's length, 3 days. A renewing trial therefore counts its
        // months from 4 March, and the first end after 15 April is 4 May; a stopped one ends on 4
        // March.
        info.SetPeriods(StorePeriod::Parse(c.period), StorePeriod::Parse("P3D"));
        EXPECT_EQ(info.ExpireDate(later), c.expiry) << c.renewing << c.trial << c.period;
        EXPECT_EQ(info.IsSubscribed(later), c.subscribed) << c.renewing << c.trial << c.period;
        EXPECT_EQ(info.IsExpired(later), !c.subscribed);
    }
}

}  // namespace
}  // namespace eng::sdk
