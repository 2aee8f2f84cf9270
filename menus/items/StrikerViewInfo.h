#pragma once
#include <optional>

#include "foundation/game/InventoryItem.h"
#include "foundation/game/StrikerInventoryItem.h"
#include "foundation/game/StrikerParameters.h"

namespace carrom {

// A striker or power as the inventory and the reward cards show it: the configured item (without its
// level table) with the player's progress. The parameter records are copies, so a card keeps them when a
// configuration applied while it is shown replaces the lists they came from.
struct StrikerViewInfo : StrikerInventoryItem {
    int Level = 0;
    bool IsTopLevel = false;
    int OldPieces = 0;
    std::optional<StrikerParameters> OldParams;
    std::optional<StrikerParameters> NewParams;
};

// A puck skin as the inventory and the reward cards show it.
struct PucksViewInfo : InventoryItem {
    int Level = 0;
    int OldPieces = 0;
};

}  // namespace carrom
