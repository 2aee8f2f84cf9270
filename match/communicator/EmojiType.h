/*
 * Lists the emoji a chat message can carry, None meaning no emoji.
 */
#pragma once
#include <cstdint>

namespace carrom {

enum class EmojiType : int32_t {
    None = 0,
    Smiley = 1,
    Winky = 2,
    Flushed = 3,
    Crying = 4,
    Triumph = 5,
    Horns = 6,
};

}  // namespace carrom
