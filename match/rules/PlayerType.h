#pragma once
#include <cstdint>

namespace carrom {

// Player is the human on this device, Opponent the built-in opponent.
enum class PlayerType : int32_t {
    None = 0,
    Player = 1,
    Opponent = 2,
};

}  // namespace carrom
