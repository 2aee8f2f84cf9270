#pragma once
#include <cstdint>

#include "match/rules/AfterShotAction.h"
#include "match/rules/FoulType.h"
#include "match/rules/QueenState.h"

namespace carrom::freestyle {

// The verdict on one shot. The sunk counts are the pocketed pieces the shooter keeps; the return counts
// are pieces that go back to the table.
struct ShotResult {
    AfterShotAction NextAction = AfterShotAction::KeepTurn;
    FoulType Foul = FoulType::None;
    carrom::QueenState QueenState = carrom::QueenState::Unchanged;  // about the side that shot
    int32_t SunkWhitePieces = 0;
    int32_t SunkBlackPieces = 0;
    int32_t ReturnWhitePieces = 0;
    int32_t ReturnBlackPieces = 0;

    bool operator==(const ShotResult&) const = default;
};

}  // namespace carrom::freestyle
