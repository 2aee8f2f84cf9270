#pragma once
#include <cstdint>

#include "match/rules/AfterShotAction.h"
#include "match/rules/FoulType.h"
#include "match/rules/QueenState.h"

namespace carrom::classic {

// The verdict on one shot. The sunk counts are the pocketed pieces that stay pocketed; the return counts
// are pieces that go back to the table.
struct ShotResult {
    AfterShotAction NextAction = AfterShotAction::KeepTurn;
    FoulType Foul = FoulType::None;
    carrom::QueenState QueenState = carrom::QueenState::Unchanged;  // about the side that shot
    int32_t SunkYourPieces = 0;
    int32_t SunkOpponentPieces = 0;
    int32_t ReturnYourPieces = 0;
    int32_t ReturnOpponentPieces = 0;

    bool operator==(const ShotResult&) const = default;
};

}  // namespace carrom::classic
