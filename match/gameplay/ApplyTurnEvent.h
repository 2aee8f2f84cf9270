#pragma once
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "match/gameplay/TurnInfo.h"

namespace carrom {

// Posted on the match bus once a judged turn has been booked into the scores.
class ApplyTurnEvent {
public:
    carrom::TurnInfo TurnInfo;
    eng::CancellationToken CancellationToken;  // the gameplay token

    ApplyTurnEvent(carrom::TurnInfo turnInfo, eng::CancellationToken token)
        : TurnInfo(std::move(turnInfo)), CancellationToken(std::move(token)) {}
};

}  // namespace carrom
