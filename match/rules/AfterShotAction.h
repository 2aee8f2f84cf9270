#pragma once
#include <cstdint>

namespace carrom {

// What follows a judged shot, told from the side that shot.
enum class AfterShotAction : int32_t {
    KeepTurn = 0,
    LooseTurn = 1,
    OpponentWins = 2,
    YouWin = 3,
};

}  // namespace carrom
