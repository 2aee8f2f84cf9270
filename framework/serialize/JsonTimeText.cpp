/*
 * Turns dates and durations into text and back. The writers build text from calendar fields or
 * from a count of ticks; the parsers trim the input, then move one Cursor through it from left to
 * right. A parser gives an empty optional when a needed part is missing, a value is out of range
 * or text is left over. Fractions are handled as ticks, seven digits to the second. Local dates
 * depend on the current eng::Clock in both directions: it gives the offset to write and the local
 * time for an offset read.
 */
#include "framework/serialize/JsonTimeText.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace carrom {
namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

// Reads characters off the front of a text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }
    // The '\0' at the end matches no separator, digit or sign, so callers can peek or take without
    // checking for the end first.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_pos;
        return true;
    }
    // Exactly `count` digits.
    std::optional<int64_t> Digits(size_t count) {
        // The position moves only after every digit has passed, so a failed read consumes nothing.
        if (_pos + count > _text.size()) return std::nullopt;
        int64_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            char c = _text[_pos + i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        _pos += count;
        return value;
    }
    // One or more digits, at most `limit` of them.
    std::optional<int64_t> Number(size_t limit) {
        size_t count = 0;
        // Counts one digit past the limit on purpose, so that a longer run is refused instead of
        // cut: with a limit of 2, "123" counts to 3 and fails.
        while (_pos + count < _text.size() && count <= limit && _text[_pos + count] >= '0' &&
               _text[_pos + count] <= '9')
            ++count;
        if (count == 0 || count > limit) return std::nullopt;
        return Digits(count);
    }
    // A fraction's digits as ticks: the first seven count, the rest must be digits.
    std::optional<int64_t> FractionTicks() {
        int64_t ticks = 0;
        size_t count = 0;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            // Digits after the seventh are dropped, not rounded, which also keeps a long fraction
            // from overflowing the value.
            if (count < 7) ticks = ticks * 10 + (Peek() - '0');
            ++count;
            ++_pos;
        }
        if (count == 0) return std::nullopt;
        // Fills up to seven places: ".25" gives 25 after two digits, and five more zeros make it
        // 2500000 ticks.
        for (size_t i = count; i < 7; ++i) ticks *= 10;
        return ticks;
    }

private:
    std::string_view _text;
    size_t _pos = 0;
};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string TwoDigits(int64_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(value));
    return buffer;
}

// ".25" for 2500000 ticks; nothing for none.
std::string TrimmedFraction(int64_t ticks) {
    // Without this early return a zero fraction would be trimmed down to a lone ".".
    if (ticks == 0) return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(ticks));
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    return text;
}

std::string Offset(TimeSpan offset) {
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    std::string sign = minutes < 0 ? "-" : "+";
    // The sign is split off first, because division and remainder would both come out negative:
    // -330 minutes becomes "-05:30".
    if (minutes < 0) minutes = -minutes;
    return sign + TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

}  // namespace

std::string JsonTimeText::WriteDateTime(DateTime value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                  value.Hour(), value.Minute(), value.Second());
    std::string text = buffer;
    text += TrimmedFraction(value.Ticks() % TimeSpan::TicksPerSecond);
    switch (value.Kind()) {
        case DateTimeKind::Utc:
            text += "Z";
            break;
        case DateTimeKind::Local:
            // Local time minus its UTC time is the offset: 14:30 against 12:30 gives "+02:00".
            text += Offset(value - eng::Clock::Current().ToUtc(value));
            break;
        case DateTimeKind::Unspecified:
            break;
    }
    return text;
}

std::optional<DateTime> JsonTimeText::ParseDateTime(std::string_view text) {
    Cursor in(Trim(text));
    auto year = in.Digits(4);
    if (!year || !in.Take('-')) return std::nullopt;
    auto month = in.Digits(2);
    if (!month || !in.Take('-')) return std::nullopt;
    auto day = in.Digits(2);
    if (!day) return std::nullopt;

    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    // Once a "T" or a space is taken, hours and minutes must follow; only the seconds and their
    // fraction may be left out.
    if (in.Take('T') || in.Take(' ')) {
        auto h = in.Digits(2);
        if (!h || !in.Take(':')) return std::nullopt;
        auto m = in.Digits(2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (in.Take(':')) {
            auto s = in.Digits(2);
            if (!s) return std::nullopt;
            second = *s;
            if (in.Take('.')) {
                auto f = in.FractionTicks();
                if (!f) return std::nullopt;
                fraction = *f;
            }
        }
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetMinutes = 0;
    bool hasOffset = false;
    if (in.Take('Z')) {
        kind = DateTimeKind::Utc;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        const int sign = in.Peek() == '-' ? -1 : 1;
        in.Take(in.Peek());
        auto h = in.Digits(2);
        if (!h) return std::nullopt;
        int64_t m = 0;
        if (!in.AtEnd()) {
            // The colon is optional, so "+02:00" and "+0200" read alike, while "+02:" fails for
            // want of minutes.
            in.Take(':');
            auto mm = in.Digits(2);
            if (!mm) return std::nullopt;
            m = *mm;
        }
        if (*h > 23 || m > 59) return std::nullopt;
        // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
        offsetMinutes = sign * (*h * 60 + m);
        hasOffset = true;
    }
    if (!in.AtEnd()) return std::nullopt;

    // So far the date and time fields have only been checked for their digits. An out_of_range
    // thrown while the date is built or shifted becomes an empty result here.
    try {
        DateTime value =
            DateTime::FromCivil(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                                static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), 0, kind) +
            TimeSpan(fraction);
        if (hasOffset) {
            // Subtracting the offset leads to UTC: 14:30 at "+02:00" is 12:30 UTC, which the clock
            // then turns into local time.
            DateTime utc = (value - TimeSpan(offsetMinutes * TimeSpan::TicksPerMinute)).WithKind(DateTimeKind::Utc);
            value = eng::Clock::Current().ToLocal(utc);
        }
        return value;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::string JsonTimeText::WriteTimeSpan(TimeSpan value) {
    std::string text;
    int64_t ticks = value.Ticks();
    // The most negative span has no positive twin; its digits are taken one unit at a time.
    uint64_t magnitude = ticks < 0 ? uint64_t(0) - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    if (ticks < 0) text += "-";
    const auto perDay = static_cast<uint64_t>(TimeSpan::TicksPerDay);
    const auto perHour = static_cast<uint64_t>(TimeSpan::TicksPerHour);
    const auto perMinute = static_cast<uint64_t>(TimeSpan::TicksPerMinute);
    const auto perSecond = static_cast<uint64_t>(TimeSpan::TicksPerSecond);
    if (uint64_t days = magnitude / perDay; days > 0) text += std::to_string(days) + ".";
    // Each remainder drops what the larger unit already shows: 36 hours are written as
    // "1.12:00:00".
    text += TwoDigits(int64_t(magnitude / perHour % 24)) + ":" + TwoDigits(int64_t(magnitude / perMinute % 60)) + ":" +
            TwoDigits(int64_t(magnitude / perSecond % 60));
    if (uint64_t fraction = magnitude % perSecond; fraction > 0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        text += buffer;
    }
    return text;
}

std::optional<TimeSpan> JsonTimeText::ParseTimeSpan(std::string_view text) {
    Cursor in(Trim(text));
    const bool negative = in.Take('-');
    // Up to eight digits of days: anything longer is beyond the range of a span anyway.
    auto first = in.Number(8);
    if (!first) return std::nullopt;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (in.AtEnd()) {
        // A number standing alone counts days, so "5" is five days.
        days = *first;
    } else {
        // The separator after the first number decides its meaning: "1.02:03" is one day, two
        // hours and three minutes, but "02:03" is two hours and three minutes.
        if (in.Take('.')) {
            days = *first;
            auto h = in.Number(2);
            if (!h || !in.Take(':')) return std::nullopt;
            hours = *h;
        } else if (in.Take(':')) {
            hours = *first;
        } else {
            return std::nullopt;
        }
        auto m = in.Number(2);
        if (!m) return std::nullopt;
        minutes = *m;
        if (in.Take(':')) {
            auto s = in.Number(2);
            if (!s) return std::nullopt;
            seconds = *s;
            if (in.Take('.')) {
                auto f = in.FractionTicks();
                if (!f) return std::nullopt;
                fraction = *f;
            }
        }
        // The first number may have eight digits, so hours are limited here: "24:00" is refused,
        // and a full day has to be "1.00:00".
        if (!in.AtEnd() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    const int64_t rest = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                         seconds * TimeSpan::TicksPerSecond + fraction;
    // Dividing instead of multiplying makes the test itself free of overflow; the rest is always
    // less than a day.
    if (days > (INT64_MAX - rest) / TimeSpan::TicksPerDay) return std::nullopt;  // past the largest span
    const int64_t ticks = days * TimeSpan::TicksPerDay + rest;
    // The minus applies to the whole sum: "-1.12:00" is minus 36 hours.
    return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace carrom
