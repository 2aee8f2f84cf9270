#pragma once
#include <vector>

#include "foundation/game/InventoryItem.h"
#include "foundation/game/StrikerParameters.h"

namespace carrom {

// A striker or a power: a collectable skin with its strength at each upgrade level, the first entry
// being level 1.
struct StrikerInventoryItem : InventoryItem {
    std::vector<StrikerParameters> ParametersByLevel;

    template <class V>
    void Fields(V& v) {
        InventoryItem::Fields(v);
        v("ParametersByLevel", ParametersByLevel);
    }
};

}  // namespace carrom
