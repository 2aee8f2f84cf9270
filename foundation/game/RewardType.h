#pragma once

namespace carrom {

// The kind of a league's weekly reward, as the server numbers it; saves and messages carry the number.
enum class RewardType : int { Undefined = 0, Gems = 1, Coins = 2 };

}  // namespace carrom
