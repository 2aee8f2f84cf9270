#pragma once

namespace carrom {

// The missions popup opened the full missions chest: a new one starts with the points left over.
struct CollectChestRewardMessage {};

}  // namespace carrom
