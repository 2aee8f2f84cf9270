#pragma once
#include <cstdint>
#include <vector>

#include "chests/ChestSave.h"

namespace carrom {

// The four chest slots' saved state; slot index = list index.
struct ChestsSaveData {
    static constexpr int SlotsCount = 4;

    std::vector<ChestSave> ChestSaves = std::vector<ChestSave>(SlotsCount);
    // The number of the last won match a chest was offered to the slots for (the user save's
    // pendingChestMatch).
    int LastMatchChest = 0;
    // The number the latest chest took (ChestSave::Number).
    int64_t LastChestNumber = 0;

    template <class V>
    void Fields(V& v) {
        v("ChestSaves", ChestSaves);
        v("LastMatchChest", LastMatchChest);
        v("LastChestNumber", LastChestNumber);
    }
};

}  // namespace carrom
