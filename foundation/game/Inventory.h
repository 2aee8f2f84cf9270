#pragma once
#include <vector>

#include "foundation/game/InventoryItem.h"
#include "foundation/game/StrikerInventoryItem.h"

namespace carrom {

// Everything a player can collect: strikers, powers and piece skins, in the order the menus show them.
struct Inventory {
    std::vector<StrikerInventoryItem> Strikers;
    std::vector<StrikerInventoryItem> Powers;
    std::vector<InventoryItem> Pucks;

    template <class V>
    void Fields(V& v) {
        v("Strikers", Strikers);
        v("Powers", Powers);
        v("Pucks", Pucks);
    }
};

}  // namespace carrom
