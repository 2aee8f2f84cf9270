#pragma once
#include <cstdint>

#include "foundation/game/ChestData.h"

namespace carrom {

// The missions chest being filled: a whole copy of its chest kind, the mission points gathered and
// those that did not fit, which start the next chest.
struct ChestContainerData {
    carrom::ChestData ChestData;
    int CurrentCount = 0;
    int ExtraMP = 0;
    // Tells this chest from every other missions chest, like MissionContainerData::Number. 0 for none yet.
    int64_t Number = 0;

    bool IsFull() const { return CurrentCount >= ChestData.PointsToUnlock; }

    template <class V>
    void Fields(V& v) {
        v("ChestData", ChestData);
        v("CurrentCount", CurrentCount);
        v("ExtraMP", ExtraMP);
        v("Number", Number);
    }
};

}  // namespace carrom
