#pragma once
#include <cstdint>

namespace carrom {

// Which visible move of the opponent's striker a message carries.
enum class StrikerMoveType : int32_t {
    Slider = 1,     // the striker moves along its baseline
    Direction = 2,  // the aim direction turns
};

}  // namespace carrom
