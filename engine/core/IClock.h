#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"

namespace eng {

// The device's clocks: the wall clock, which the player can change, and the time since boot, which the
// player cannot change but which restarts at every reboot. Tests put a ManualClock in its place.
class IClock {
public:
    virtual ~IClock() = default;

    virtual DateTime UtcNow() const = 0;
    // Milliseconds since the device booted, including time spent asleep.
    virtual int64_t MillisecondsSinceBoot() const = 0;
    // Zone conversions. An unspecified time counts as UTC for ToLocal and as local for ToUtc.
    virtual DateTime ToLocal(DateTime time) const = 0;
    virtual DateTime ToUtc(DateTime time) const = 0;

    DateTime LocalNow() const { return ToLocal(UtcNow()); }
    // Today's date at 00:00 local time.
    DateTime LocalToday() const { return LocalNow().Date(); }
};

}  // namespace eng
