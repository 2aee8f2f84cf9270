/*
 * Reads the system clocks and converts between UTC and local time using the C library's zone
 * rules. Calendar times are ticks counted from DateTime's own origin, so conversions shift by
 * UnixEpochTicks to reach Unix seconds.
 */
#include "engine/core/SystemClock.h"

#include <time.h>

#include <stdexcept>

namespace eng {
namespace {

constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;

// Rounds down for a positive divisor, where plain division rounds towards zero: -7 by 5 gives -1
// with remainder -2, so the result is -2. Times before 1970 need this to land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

}  // namespace

DateTime SystemClock::UtcNow() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTime(DateTime::UnixEpochTicks + int64_t{now.tv_sec} * TicksPerSecond + now.tv_nsec / 100,
                    DateTimeKind::Utc);
}

int64_t SystemClock::MillisecondsSinceBoot() const {
    // CLOCK_BOOTTIME keeps counting while the device sleeps; a steady clock would stop and shorten deadlines.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

DateTime SystemClock::ToLocal(DateTime time) const {
    if (time.Kind() == DateTimeKind::Local) return time;
    int64_t fromEpoch = time.Ticks() - DateTime::UnixEpochTicks;
    time_t seconds = static_cast<time_t>(FloorDiv(fromEpoch, TicksPerSecond));
    tm parts{};
    if (!localtime_r(&seconds, &parts)) throw std::runtime_error("local time is not available");
    // The offset is the one in force at that moment, daylight saving included.
    int64_t offset = parts.tm_gmtoff * TicksPerSecond;
    return DateTime(time.Ticks() + offset, DateTimeKind::Local);
}

DateTime SystemClock::ToUtc(DateTime time) const {
    if (time.Kind() == DateTimeKind::Utc) return time;
    tm parts{};
    // The C calendar counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    parts.tm_year = time.Year() - 1900;
    parts.tm_mon = time.Month() - 1;
    parts.tm_mday = time.Day();
    parts.tm_hour = time.Hour();
    parts.tm_min = time.Minute();
    parts.tm_sec = time.Second();
    parts.tm_isdst = -1;  // let the zone rules decide
    time_t seconds = mktime(&parts);
    // mktime works in whole seconds, so the part below a second is added back separately.
    int64_t fraction = time.Ticks() % TicksPerSecond;
    return DateTime(DateTime::UnixEpochTicks + int64_t{seconds} * TicksPerSecond + fraction, DateTimeKind::Utc);
}

}  // namespace eng
