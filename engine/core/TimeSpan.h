/*
 * Stores a length of time as one signed 64-bit tick count and converts it to and from days, hours,
 * minutes, seconds and milliseconds. Factories multiply their amounts by the tick constants, and
 * accessors divide by the same constants, either as whole clock components or as a fractional
 * total in one unit. Arithmetic and comparison work directly on the tick count, so two spans built
 * from different units are equal when their ticks are.
 */
#pragma once
#include <cmath>
#include <compare>
#include <cstdint>

namespace eng {

// A length of time in 100-nanosecond ticks, with the components a clock shows (days, hours 0-23, ...).
// Components of a negative span are negative.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Parts are summed without range checks, so 90 minutes and 1 hour 30 minutes give the same
    // span. For 1 hour 30 minutes the sum is 36,000,000,000 + 18,000,000,000 = 54,000,000,000
    // ticks.
    static constexpr TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                                        int64_t milliseconds = 0) {
        return TimeSpan(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                        seconds * TicksPerSecond + milliseconds * TicksPerMillisecond);
    }
    // Fractional amounts round to the nearest tick.
    static TimeSpan FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
    static TimeSpan FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
    static TimeSpan FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
    static TimeSpan FromHours(double value) { return FromUnits(value, TicksPerHour); }
    static TimeSpan FromDays(double value) { return FromUnits(value, TicksPerDay); }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // Integer division drops the smaller units and the remainder drops the larger ones. With
    // 54,000,000,000 ticks, Hours is 1 and Minutes is 90 % 60 = 30. C++ remainders take the sign
    // of the dividend, which is what makes components of negative spans negative.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // The Total forms convert to double before dividing, so the fraction survives: 90 minutes is
    // 1.5 total hours, while Hours gives 1.
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        _ticks += other._ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        _ticks -= other._ticks;
        return *this;
    }
    // Compares the tick count and also supplies equality.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Rounds to the nearest tick, with halves going away from zero. 0.00016 ms is 1.6 ticks and
    // becomes 2. The product must fit in 64 bits.
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
        return TimeSpan(static_cast<int64_t>(std::llround(value * static_cast<double>(ticksPerUnit))));
    }

    int64_t _ticks = 0;
};

}  // namespace eng
