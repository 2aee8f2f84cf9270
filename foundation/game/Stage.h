#pragma once
#include <vector>

#include "foundation/game/StageReward.h"

namespace carrom {

// A battle-pass stage: the season points at which it unlocks and its free and premium rewards.
struct Stage {
    int PointsToUnlock = 0;
    std::vector<StageReward> FreeRewards;
    std::vector<StageReward> PremiumRewards;

    template <class V>
    void Fields(V& v) {
        v("PointsToUnlock", PointsToUnlock);
        v("FreeRewards", FreeRewards);
        v("PremiumRewards", PremiumRewards);
    }
};

}  // namespace carrom
