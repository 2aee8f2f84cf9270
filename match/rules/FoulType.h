#pragma once
#include <cstdint>

namespace carrom {

// The foul of a shot, for the side that shot.
enum class FoulType : int32_t {
    None = 0,
    Striker = 1,
    LastBeforeQueen = 2,
};

}  // namespace carrom
