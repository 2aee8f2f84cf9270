/*
 * Stores a moment as one tick count and derives the calendar parts from it on request. Civil dates
 * and Unix times are turned into ticks on the way in, and computed results pass through the
 * checking constructor, so a value outside years 1 to 9999 throws instead of existing. The kind is
 * only a label: arithmetic carries it along, and no operation here shifts the ticks between UTC
 * and local time.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <stdexcept>

#include "engine/core/TimeSpan.h"

namespace eng {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian) and a
// kind that says whether the reading is UTC, local or unspecified. Saves keep the packed form: ticks in
// bits 0-61, the kind in bits 62-63 (01 = UTC). Comparisons look at the ticks only.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // 719,162 days of 864,000,000,000 ticks each, the same day count as DaysFrom0001To1970.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(Checked(ticks)), _kind(kind) {}

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                        int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified) {
        // The order matters: the month is checked before DaysInMonth uses it as an array index.
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
            hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
            millisecond > 999)
            throw std::out_of_range("date-time parts out of range");
        int64_t days = DaysFromCivil(year, month, day) + DaysFrom0001To1970;
        return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                            millisecond * TimeSpan::TicksPerMillisecond,
                        kind);
    }
    static constexpr DateTime FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc) {
        return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, kind);
    }
    static constexpr DateTime FromPacked(int64_t packed) {
        auto bits = static_cast<uint64_t>(packed);
        // Both 2 and 3 in the top bits read as Local, so no bit pattern yields an unknown kind.
        auto kind = static_cast<DateTimeKind>(bits >> 62 == 0 ? 0 : (bits >> 62 == 1 ? 1 : 2));
        return DateTime(static_cast<int64_t>(bits & TicksMask), kind);
    }
    static constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
    static constexpr int DaysInMonth(int year, int month) {
        constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
    }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    constexpr int64_t Packed() const {
        // MaxTicks is below 2^62, so the ticks never reach the kind's bits. A Local value sets bit
        // 63 and packs to a negative number.
        return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | (static_cast<uint64_t>(_kind) << 62));
    }
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    constexpr int64_t ToUnixMilliseconds() const {
        int64_t fromEpoch = _ticks - UnixEpochTicks;
        int64_t ms = fromEpoch / TimeSpan::TicksPerMillisecond;
        // One tick before the epoch divides to 0 with remainder -1, and the step down gives -1
        // rather than 0.
        return fromEpoch % TimeSpan::TicksPerMillisecond < 0 ? ms - 1 : ms;  // floor, also before 1970
    }

    constexpr int Year() const { return Civil().year; }
    constexpr int Month() const { return Civil().month; }
    constexpr int Day() const { return Civil().day; }
    constexpr int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    constexpr int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    constexpr int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    // 0 = Sunday ... 6 = Saturday. 0001-01-01 was a Monday.
    constexpr int DayOfWeek() const { return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    // The ticks are never negative, so the remainder is the time since midnight.
    constexpr DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.Ticks(), _kind); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(_ticks - span.Ticks(), _kind); }
    // The kinds are ignored: a local reading minus a UTC one of the same moment gives the zone
    // offset, not zero.
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    static constexpr uint64_t TicksMask = (uint64_t{1} << 62) - 1;
    static constexpr int64_t DaysFrom0001To1970 = 719'162;

    struct CivilDate {
        int year, month, day;
    };

    static constexpr int64_t Checked(int64_t ticks) {
        if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("date-time out of range");
        return ticks;
    }
    // Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
    static constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
        // Years are counted from March, which puts the leap day at the very end: January and
        // February belong to the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306
        // and doe 135,080, and 4 * 146,097 + 135,080 - 719,468 is 0.
        y -= m <= 2;
        int64_t era = (y >= 0 ? y : y - 399) / 400;
        int64_t yoe = y - era * 400;
        // The fraction gives the days before each month counted from March, 0, 31, 61 and so on,
        // with no table.
        int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
        int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }
    constexpr CivilDate Civil() const {
        // Shifts the count to start at 0000-03-01. Tick 0 gives z 306, then doy 306, mp 10, d 1
        // and m 1, and the year goes up by one to 1: 0001-01-01.
        int64_t z = _ticks / TimeSpan::TicksPerDay - DaysFrom0001To1970 + 719468;
        int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        int64_t doe = z - era * 146097;
        // Takes out the leap days gathered so far, so that dividing by 365 gives whole years; the
        // last term keeps the era's final day, 146,096, in year 399 instead of 400.
        int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        int64_t mp = (5 * doy + 2) / 153;
        int64_t d = doy - (153 * mp + 2) / 5 + 1;
        int64_t m = mp < 10 ? mp + 3 : mp - 9;
        return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
    }

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace eng
