#pragma once

namespace carrom {

// The kind of a league's weekly reward, as the server numbers it; saves and messages carry the number.
enum class RewardType : int {};

}  // namespace carrom
