#pragma once

namespace carrom {

// What the season offers after a claimed reward.
enum class RewardFollowUp { ExtraPoints = 0, PremiumPurchase = 1, None = 2 };

}  // namespace carrom
