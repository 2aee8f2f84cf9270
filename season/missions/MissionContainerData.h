#pragma once
#include <cstdint>

#include "foundation/game/Mission.h"

namespace carrom {

// One mission slot: a whole copy of its mission (so a changed configuration leaves a running mission
// alone), its progress and whether it is still open or waiting to be collected.
struct MissionContainerData {
    carrom::Mission Mission;
    int CurrentCount = 0;
    bool IsAvailable = false;
    // Tells this mission from every other one the slot held (MissionsData::LastNumber): the player's file
    // keeps its reward's key by it. 0 for none yet.
    int64_t Number = 0;

    bool IsCompleted() const { return CurrentCount >= Mission.MissionParams.Count; }

    template <class V>
    void Fields(V& v) {
        v("Mission", Mission);
        v("CurrentCount", CurrentCount);
        v("IsAvailable", IsAvailable);
        v("Number", Number);
    }
};

}  // namespace carrom
