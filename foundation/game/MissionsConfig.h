#pragma once
#include <vector>

#include "foundation/game/Mission.h"

namespace carrom {

// Missions: the number of slots, the two reserves, the replacement price in gems, the hours per
// regained reserve point and every mission in order.
struct MissionsConfig {
    int ActiveMissionsNumber = 0;
    int Reserve = 0;
    int ReplaceReserve = 0;
    int ReplacePrice = 0;
    int HoursRegainPeriod = 0;
    std::vector<Mission> Missions;

    template <class V>
    void Fields(V& v) {
        v("ActiveMissionsNumber", ActiveMissionsNumber);
        v("Reserve", Reserve);
        v("ReplaceReserve", ReplaceReserve);
        v("ReplacePrice", ReplacePrice);
        v("HoursRegainPeriod", HoursRegainPeriod);
        v("Missions", Missions);
    }
};

}  // namespace carrom
