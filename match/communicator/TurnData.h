#pragma once
#include "match/communicator/FinishTurnReason.h"
#include "match/table/PhysicsFramesData.h"

namespace carrom {

// The result of one turn: how it ended and the shot's recording, which the side that shot fills in.
// A turn without a shot carries an empty recording, never a missing one.
class TurnData {
public:
    FinishTurnReason reason = FinishTurnReason::Move;
    PhysicsFramesData physicsFramesData;
    bool mirrored = false;

    TurnData() = default;
    explicit TurnData(FinishTurnReason reason_) : reason(reason_) {}

    template <class V>
    void Fields(V& v) {
        v("reason", reason);
        v("physicsFramesData", physicsFramesData);
        v("mirrored", mirrored);
    }
};

}  // namespace carrom
