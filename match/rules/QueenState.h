#pragma once
#include <cstdint>

namespace carrom {

// What a shot did to the queen, for the side that shot.
enum class QueenState : int32_t {
    Unchanged = 0,
    Covering = 1,
    Covered = 2,
    Return = 3,
};

}  // namespace carrom
