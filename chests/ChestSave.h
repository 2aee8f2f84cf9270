#pragma once
#include <cstdint>
#include <optional>

#include "chests/ChestState.h"
#include "foundation/game/ChestData.h"
#include "foundation/save/date/DateTimeSave.h"

namespace carrom {

// One chest slot. The chest's configuration entry is copied whole, so a saved chest keeps its contents
// when the remote configuration changes. Emptying a slot changes only the state: the rest stays until
// the next chest comes in.
struct ChestSave {
    carrom::ChestState ChestState = carrom::ChestState::Empty;
    int AdsLeft = 0;
    carrom::DateTimeSave DateTimeSave;
    std::optional<carrom::ChestData> ChestData;
    // Tells this chest from every other one the slot held: the player's file lists the numbers of the
    // chests it has been given (UserData::openedChests). 0 for none yet.
    int64_t Number = 0;

    template <class V>
    void Fields(V& v) {
        v("ChestState", ChestState);
        v("AdsLeft", AdsLeft);
        v("DateTimeSave", DateTimeSave);
        v("ChestData", ChestData);
        v("Number", Number);
    }
};

}  // namespace carrom
