/*
 * Tells the kinds of piece apart; a value-initialised PuckType is None.
 */
#pragma once
#include <cstdint>

namespace carrom {

enum class PuckType : int32_t {
    None = 0,
    White = 1,
    Black = 2,
    Queen = 3,
    Striker = 4,
};

}  // namespace carrom
