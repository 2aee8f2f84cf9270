#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace carrom {

// A deadline that survives the game being closed, kept on two clocks: the wall clock (UTC), which
// survives reboots but the player can change, and the time since boot, which the player cannot change
// but which restarts at every reboot. The time left is the larger of the two readings, the boot clock's
// less a 10 s margin, so moving the wall clock forward never shortens a timer.
class DateTimeSave {
public:
    static constexpr int64_t BootClockMarginMilliseconds = 10'000;

    bool IsEmpty() const { return _value == 0; }
    // The deadline as a UTC date-time; the minimum date-time when none was ever set.
    eng::DateTime Value() const;

    // Deadline := now + offset on both clocks (offset may be negative). In memory only: the owner saves.
    void SetupFromNow(eng::TimeSpan offset);
    // Negative once the deadline has passed. Refreshes the boot-clock mark first.
    eng::TimeSpan TimeRemainsFromNow();
    // True when no deadline was ever set or the time left is below zero.
    bool IsOver();

    template <class V>
    void Fields(V& v) {
        v("_value", _value);
        v("_realSaveMark", _realSaveMark);
        v("_realValue", _realValue);
    }

    // Whole milliseconds of a span, halves to even.
    static int64_t RoundToMilliseconds(eng::TimeSpan span);

private:
    void SetValue(eng::DateTime value) { _value = value.WithKind(eng::DateTimeKind::Utc).Packed(); }
    void UpdateRealTime();
    eng::TimeSpan GetTimeSpan() const;

    int64_t _value = 0;
    int64_t _realSaveMark = 0;
    int64_t _realValue = 0;
};

}  // namespace carrom
