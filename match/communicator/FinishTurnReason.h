#pragma once
#include <cstdint>

namespace carrom {

// How a turn ended. There is deliberately no zero member: a record that was never filled reads as
// neither.
enum class FinishTurnReason : int32_t {
    Move = 1,     // the turn ended with a shot
    Timeout = 2,  // the turn ran out of time or was passed
};

}  // namespace carrom
