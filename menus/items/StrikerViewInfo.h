#pragma once
#include "foundation/game/InventoryItem.h"
#include "foundation/game/StrikerInventoryItem.h"
#include "foundation/game/StrikerParameters.h"

namespace carrom {

// A striker or power as the inventory and the reward cards show it: the configured item (without its
// level table) with the player's progress. The parameter records point into the configuration.
struct StrikerViewInfo : StrikerInventoryItem {
    int Level = 0;
    bool IsTopLevel = false;
    int OldPieces = 0;
    const StrikerParameters* OldParams = nullptr;
    const StrikerParameters* NewParams = nullptr;
};

// A puck skin as the inventory and the reward cards show it.
struct PucksViewInfo : InventoryItem {
    int Level = 0;
    int OldPieces = 0;
};

}  // namespace carrom
