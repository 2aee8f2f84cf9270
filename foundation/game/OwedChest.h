#pragma once
#include <cstdint>

#include "foundation/game/ChestData.h"

namespace carrom {

// A chest the player has paid for and not yet been given (bought in the shop): saved in the write that
// takes its price, and cleared in the write that gives its rewards.
struct OwedChest {
    int64_t Number = 0;  // tells it from every other chest owed
    ChestData Chest;

    template <class V>
    void Fields(V& v) {
        v("Number", Number);
        v("Chest", Chest);
    }
};

}  // namespace carrom
