#pragma once
#include "engine/core/IClock.h"

namespace eng {

// The real clocks: CLOCK_REALTIME, CLOCK_BOOTTIME and the C library's time zone.
class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
    int64_t MillisecondsSinceBoot() const override;
    DateTime ToLocal(DateTime time) const override;
    DateTime ToUtc(DateTime time) const override;
};

}  // namespace eng
