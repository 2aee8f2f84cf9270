#pragma once

namespace carrom {

// An advertisement was watched to refill a collected slot at once.
struct OpenMissionWithAdMessage {
    int Index = 0;
};

}  // namespace carrom
