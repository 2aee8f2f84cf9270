#pragma once

namespace carrom {

// A player's state as the server numbers it (online, playing, ...); saves and messages carry the number.
enum class PlayerState : int {};

}  // namespace carrom
