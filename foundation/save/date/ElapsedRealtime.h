#pragma once
#include <cstdint>

namespace carrom {

// Milliseconds since the device booted, time asleep included, from the engine's replaceable clock.
class ElapsedRealtime {
public:
    static int64_t Now();
};

}  // namespace carrom
