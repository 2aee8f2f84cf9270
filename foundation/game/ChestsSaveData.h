#pragma once
#include <vector>

#include "chests/ChestSave.h"

namespace carrom {

// The four chest slots' saved state; slot index = list index.
struct ChestsSaveData {
    static constexpr int SlotsCount = 4;

    std::vector<ChestSave> ChestSaves = std::vector<ChestSave>(SlotsCount);

    template <class V>
    void Fields(V& v) {
        v("ChestSaves", ChestSaves);
    }
};

}  // namespace carrom
