/*
 * Reads the time since boot from the engine's clock, in milliseconds.
 */
#include "foundation/save/date/ElapsedRealtime.h"

#include "engine/core/Clock.h"

namespace carrom {

int64_t ElapsedRealtime::Now() {
    return eng::Clock::MillisecondsSinceBoot();
}

}  // namespace carrom
