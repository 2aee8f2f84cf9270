#include "foundation/save/date/DateTimeSave.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Clock.h"
#include "foundation/save/date/ElapsedRealtime.h"

namespace carrom {
namespace {

// The fields come from a save file: whatever they hold, the arithmetic must not overflow.
eng::TimeSpan MillisecondsToSpan(int64_t milliseconds) {
    constexpr int64_t limit = INT64_MAX / eng::TimeSpan::TicksPerMillisecond;
    milliseconds = std::clamp(milliseconds, -limit, limit);
    return eng::TimeSpan(milliseconds * eng::TimeSpan::TicksPerMillisecond);
}

int64_t SaturatingSubtract(int64_t a, int64_t b) {
    int64_t result;
    if (__builtin_sub_overflow(a, b, &result)) return b < 0 ? INT64_MAX : INT64_MIN;
    return result;
}

}  // namespace

eng::DateTime DateTimeSave::Value() const {
    // Ticks past the calendar's end can only come from a damaged save: read them as the last moment.
    constexpr uint64_t ticksMask = (uint64_t{1} << 62) - 1;
    auto ticks = static_cast<int64_t>(static_cast<uint64_t>(_value) & ticksMask);
    if (ticks > eng::DateTime::MaxTicks) return eng::DateTime::MaxValue().WithKind(eng::DateTimeKind::Utc);
    return eng::DateTime::FromPacked(_value);
}

int64_t DateTimeSave::RoundToMilliseconds(eng::TimeSpan span) {
    constexpr int64_t unit = eng::TimeSpan::TicksPerMillisecond;
    int64_t ticks = span.Ticks();
    int64_t whole = ticks / unit;
    int64_t rest = ticks % unit;  // carries the sign of ticks
    if (rest > unit / 2 || (rest == unit / 2 && (whole & 1)))
        ++whole;
    else if (rest < -unit / 2 || (rest == -unit / 2 && (whole & 1)))
        --whole;
    return whole;
}

void DateTimeSave::SetupFromNow(eng::TimeSpan offset) {
    SetValue(eng::Clock::UtcNow() + offset);
    int64_t mark = ElapsedRealtime::Now();
    _realSaveMark = mark;
    _realValue = mark + RoundToMilliseconds(offset);
}

void DateTimeSave::UpdateRealTime() {
    int64_t before = ElapsedRealtime::Now();
    int64_t oldMark = _realSaveMark;
    int64_t now = ElapsedRealtime::Now();
    _realSaveMark = now;
    // The boot clock went back: the device restarted, so the boot deadline is taken afresh from the wall.
    if (before < oldMark) _realValue = now + RoundToMilliseconds(Value() - eng::Clock::UtcNow());
}

eng::TimeSpan DateTimeSave::GetTimeSpan() const {
    eng::TimeSpan wall = Value() - eng::Clock::UtcNow();
    eng::TimeSpan boot = MillisecondsToSpan(
        SaturatingSubtract(SaturatingSubtract(_realValue, ElapsedRealtime::Now()), BootClockMarginMilliseconds));
    return wall > boot ? wall : boot;
}

eng::TimeSpan DateTimeSave::TimeRemainsFromNow() {
    UpdateRealTime();
    return GetTimeSpan();
}

bool DateTimeSave::IsOver() {
    UpdateRealTime();
    eng::TimeSpan remains = GetTimeSpan();
    return IsEmpty() || remains < eng::TimeSpan::Zero();
}

}  // namespace carrom
