#pragma once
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

    template <class V>
    void Fields(V& v) {
        v("ChestState", ChestState);
        v("AdsLeft", AdsLeft);
        v("DateTimeSave", DateTimeSave);
        v("ChestData", ChestData);
    }
};

}  // namespace carrom
