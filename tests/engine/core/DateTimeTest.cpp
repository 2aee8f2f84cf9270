/*
 * Checks dates and time spans as counts of 100 ns ticks: conversion from and to calendar fields,
 * the packed 64-bit form, arithmetic, Unix time and the parts of a span. A date counts from the
 * first day of year 1 and also carries a kind, which packing and addition must keep. Expected tick
 * counts are written out or built from constants, so an error shared by both directions of a
 * conversion cannot hide.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

// Each row is checked both ways, fields to ticks and ticks to fields. The leap day of 2000 is 31 +
// 28 = 59 days after New Year. A millisecond is 10,000 ticks, so the last one that fits begins
// 9999 ticks before the maximum.
TEST(DateTime, TicksOfKnownDates) {
    struct Case {
        int year, month, day, hour, minute, second, ms;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000},
        {2000, 1, 1, 0, 0, 0, 0, 630822816000000000},
        {2000, 2, 29, 0, 0, 0, 0, 630822816000000000 + 59 * TimeSpan::TicksPerDay},  // leap day
        {2024, 3, 1, 12, 30, 15, 250, 638448930152500000},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999},
    };
    for (const auto& c : cases) {
        DateTime date = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms);
        EXPECT_EQ(date.Ticks(), c.ticks) << c.year << "-" << c.month << "-" << c.day;
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.Millisecond(), c.ms);
    }
}

TEST(DateTime, PackedFormKeepsKindInTheTopTwoBits) {
    DateTime utc = DateTime::FromCivil(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // The kind sits above the ticks, which need only 62 bits; for Utc it is 1, so bit 62 is set.
    EXPECT_EQ(utc.Packed(), 630822816000000000 | (int64_t{1} << 62));
    // The cast to unsigned makes the shift bring in zeros, where a signed value with its top bit
    // set would bring in ones.
    EXPECT_EQ(static_cast<uint64_t>(utc.Packed()) >> 62, 1u);

    DateTime back = DateTime::FromPacked(utc.Packed());
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);

    EXPECT_EQ(DateTime::FromPacked(0), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromPacked(0).Kind(), DateTimeKind::Unspecified);
    DateTime local = DateTime::FromPacked(DateTime(5, DateTimeKind::Local).Packed());
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Ticks(), 5);
}

TEST(DateTime, ArithmeticAndUnixTime) {
    // One hour before the year ends, so adding two hours has to carry through day, month and year
    // to 01:00, with the kind unchanged.
    DateTime start = DateTime::FromCivil(2023, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc);
    DateTime later = start + TimeSpan::FromHours(2);
    EXPECT_EQ(later.Year(), 2024);
    EXPECT_EQ(later.Hour(), 1);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(later - start, TimeSpan::FromHours(2));
    EXPECT_EQ(later.Date(), DateTime::FromCivil(2024, 1, 1));
    EXPECT_EQ(later.TimeOfDay(), TimeSpan::FromHours(1));
    // Days of the week count from Sunday as 0.
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).DayOfWeek(), 6);  // a Saturday

    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'700'000'000'123).ToUnixMilliseconds(), 1'700'000'000'123);
    // One tick before the epoch is -0.0001 ms; dividing towards zero would give 0 and place it in
    // the wrong millisecond.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixMilliseconds(), -1);  // floors before 1970

    // Leaving the range throws instead of wrapping, and so does a day that the month does not
    // have: 2023 is no leap year.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::FromCivil(2023, 2, 29), std::out_of_range);
}

TEST(TimeSpan, ComponentsDropWholeDaysAndFollowTheSign) {
    TimeSpan span = TimeSpan::FromParts(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The total takes in the whole day that Hours() leaves out: 24 + 2 hours, then 3 minutes and
    // 4.005 seconds.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600);
    // -90 minutes splits into -1 hour and -30 minutes; each part carries the sign, so the parts
    // still add up to the span.
    TimeSpan negative = -TimeSpan::FromMinutes(90);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromMinutes(90));
    // 50 ns is half a tick, and the half goes up to 1; cutting it off would give 0.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1);  // rounds to the nearest tick
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
}

}  // namespace
